/*
 * Tests AuroraState, the state behind the demo aurora. The tests cover its starting figures and
 * waves, repeatable draws for a seed, the bounds each operation keeps, the palette cycle, the cap
 * of eight waves, the copies that get_waves hands out, a counter that wraps, and steps and
 * snapshots taken from many threads at once. Each test builds its own state, mostly with a fixed
 * seed, so random draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "State/AuroraState.hpp"

namespace {

using Waves = std::vector<std::shared_ptr<AuroraWaveData>>;

// A half-open interval, matching the ranges that fresh draws fall in.
struct Range {
    double begin;
    double end; // exclusive
};

void expect_in(double value, Range range, const char* what)
{
    EXPECT_GE(value, range.begin) << what;
    EXPECT_LT(value, range.end) << what;
}

// Unlike expect_in, both bounds are allowed here, for values that an operation may clamp to
// exactly a limit, such as evolve's 10 and 70 for y-offset.
void expect_within(double value, double low, double high, const char* what)
{
    EXPECT_GE(value, low) << what;
    EXPECT_LE(value, high) << what;
}

// Seeds that give different draws, so a range checked over all of them is checked over
// many random values, yet every run draws the same ones.
constexpr uint32_t seeds[] = {1, 7, 42, 1234, 99991};

} // namespace

// The figures start fixed whatever the seed. Only the wave shapes are drawn, and all three waves
// take the Green palette's two colours.
TEST(AuroraState, StartsWithThreeGreenWavesAndTheInitialFigures)
{
    for (uint32_t seed : seeds) {
        SCOPED_TRACE(seed);
        AuroraState state(seed);
        EXPECT_EQ(state.solar_wind_speed(), 400);
        EXPECT_EQ(state.intensity(), 0.5);
        EXPECT_EQ(state.color_mode(), "Green");
        EXPECT_EQ(state.counter(), 0);
        EXPECT_EQ(state.wave_count(), 3);
        EXPECT_EQ(state.get_current_palette()->name(), "Green");

        Waves waves = state.get_waves();
        ASSERT_EQ(waves.size(), 3u);
        // Every wave field is checked against its drawing range, over all five seeds.
        for (const auto& wave : waves) {
            expect_in(wave->y_offset(), {20, 60}, "y-offset");
            expect_in(wave->amplitude(), {10, 30}, "amplitude");
            expect_in(wave->frequency(), {0.5, 2}, "frequency");
            expect_in(wave->opacity(), {0.3, 0.8}, "opacity");
            expect_in(wave->animation_delay(), {0, 3}, "animation-delay");
            EXPECT_EQ(wave->color1(), "#22c55e");
            EXPECT_EQ(wave->color2(), "#16a34a");
        }
    }
}

TEST(AuroraState, TheSameSeedGivesTheSameAurora)
{
    // Three states run the same steps. Two share seed 42, so every figure and wave value must
    // match between them, while seed 43 must draw at least one different value.
    AuroraState first(42), second(42), other(43);
    for (AuroraState* state : {&first, &second, &other}) {
        state->boost_solar_wind();
        state->evolve();
        state->add_wave();
    }
    // Collects both figures and three fields of each wave, in wave order, so the comparison covers
    // the values the steps drew.
    auto offsets = [](AuroraState& state) {
        std::vector<double> values{state.solar_wind_speed(), state.intensity()};
        for (const auto& wave : state.get_waves())
            values.insert(values.end(), {wave->y_offset(), wave->amplitude(), wave->opacity()});
        return values;
    };
    EXPECT_EQ(offsets(first), offsets(second));
    EXPECT_NE(offsets(first), offsets(other));

    // An unseeded state draws its own seed and still starts within the ranges.
    AuroraState unseeded;
    // Only the count is checked, since an unseeded state's draws cannot be predicted.
    EXPECT_EQ(unseeded.wave_count(), 3);
}

// Each row applies one operation many times over a seeded state and checks the figures'
// ranges and how every wave moved against the wave it was before the step.
TEST(AuroraState, EachOperationKeepsItsRanges)
{
    // Each row gives an operation, the half-open ranges that solar wind and intensity must fall in
    // after every step, and a check from each wave before the step to the same wave after it.
    struct Case {
        const char* name;
        std::function<void(AuroraState&)> operation;
        Range solar_wind;
        Range intensity;
        std::function<void(const AuroraWaveData& before, const AuroraWaveData& after)> wave;
    };
    // None of the three operations may change a wave's frequency, colours or delay.
    auto same_look = [](const AuroraWaveData& before, const AuroraWaveData& after) {
        EXPECT_EQ(after.frequency(), before.frequency());
        EXPECT_EQ(after.color1(), before.color1());
        EXPECT_EQ(after.color2(), before.color2());
        EXPECT_EQ(after.animation_delay(), before.animation_delay());
    };
    const Case cases[] = {
        {"boost_solar_wind", &AuroraState::boost_solar_wind, {600, 1000}, {0.8, 1.0},
         [&](const AuroraWaveData& before, const AuroraWaveData& after) {
             same_look(before, after);
             EXPECT_EQ(after.y_offset(), before.y_offset());
             EXPECT_DOUBLE_EQ(after.amplitude(), before.amplitude() * 1.3);
             // Opacity rises by 0.1 but stops at 0.9: a wave at 0.85 ends at exactly 0.9, not
             // 0.95. So the cap is compared exactly and the normal rise within EXPECT_DOUBLE_EQ's
             // few-ulp tolerance.
             if (before.opacity() + 0.1 > 0.9)
                 EXPECT_EQ(after.opacity(), 0.9);
             else
                 EXPECT_DOUBLE_EQ(after.opacity(), before.opacity() + 0.1);
         }},
        {"calm", &AuroraState::calm, {300, 400}, {0.3, 0.5},
         [&](const AuroraWaveData& before, const AuroraWaveData& after) {
             same_look(before, after);
             EXPECT_EQ(after.y_offset(), before.y_offset());
             // Calm scales amplitude by 0.7 and keeps y-offset, the mirror of boost's 1.3.
             EXPECT_DOUBLE_EQ(after.amplitude(), before.amplitude() * 0.7);
             // The floor is 0.2: a wave at 0.25 ends at 0.2, not 0.15.
             if (before.opacity() - 0.1 < 0.2)
                 EXPECT_EQ(after.opacity(), 0.2);
             else
                 EXPECT_DOUBLE_EQ(after.opacity(), before.opacity() - 0.1);
         }},
        {"evolve", &AuroraState::evolve, {300, 600}, {0.4, 0.8},
         [&](const AuroraWaveData& before, const AuroraWaveData& after) {
             same_look(before, after);
             EXPECT_EQ(after.opacity(), before.opacity());
             // Evolve leaves opacity alone and keeps y-offset within 10 to 70 and amplitude within
             // 5 to 40, bounds included.
             expect_within(after.y_offset(), 10, 70, "y-offset");
             expect_within(after.amplitude(), 5, 40, "amplitude");
             // A y-offset moves less than 5 per step. The amplitude limit of 3 applies only when
             // the amplitude started inside its bounds; from outside them, evolve may pull it back
             // further in one step.
             EXPECT_LT(std::abs(after.y_offset() - before.y_offset()), 5);
             if (before.amplitude() >= 5 && before.amplitude() <= 40) {
                 EXPECT_LT(std::abs(after.amplitude() - before.amplitude()), 3);
             }
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (uint32_t seed : seeds) {
            SCOPED_TRACE(seed);
            AuroraState state(seed);
            // Two extra waves give five per state, so each step checks more waves.
            state.add_wave();
            state.add_wave();
            // Twelve steps stack the effects: twelve boosts multiply an amplitude by 1.3^12, about
            // 23.3, which is why the rows check no amplitude bound for boost or calm.
            for (int step = 0; step < 12; ++step) {
                // The before snapshot is taken at each step. Being a copy, it keeps the old values
                // while the operation changes the state.
                Waves before = state.get_waves();
                test.operation(state);
                Waves after = state.get_waves();
                expect_in(state.solar_wind_speed(), test.solar_wind, "solar wind");
                expect_in(state.intensity(), test.intensity, "intensity");
                // None of these operations adds or drops a wave, so waves pair up by index.
                ASSERT_EQ(after.size(), before.size());
                for (std::size_t i = 0; i < after.size(); ++i)
                    test.wave(*before[i], *after[i]);
            }
        }
    }
}

// Ten boosts lift every amplitude above 40, since the smallest start of 10 grows to about 10 ×
// 13.79 ≈ 138, and push opacity to its 0.9 cap. Ten calms bring the largest start of 30 to about
// 30 × 0.028 ≈ 0.85, below 5, and opacity to the 0.2 floor. A single evolve must then bring every
// amplitude back within 5 to 40.
TEST(AuroraState, RepeatedBoostsAndCalmsLeaveTheBoundsThatEvolveRestores)
{
    struct Case {
        const char* name;
        // A pointer to a member function, called as (state.*test.operation)().
        void (AuroraState::*operation)();
        double settled_opacity;
        std::function<bool(double)> amplitude_outside;
    };
    const Case cases[] = {
        {"boost_solar_wind", &AuroraState::boost_solar_wind, 0.9, [](double a) { return a > 40; }},
        {"calm", &AuroraState::calm, 0.2, [](double a) { return a < 5; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AuroraState state(7);
        for (int step = 0; step < 10; ++step)
            (state.*test.operation)();
        for (const auto& wave : state.get_waves()) {
            EXPECT_EQ(wave->opacity(), test.settled_opacity);
            EXPECT_TRUE(test.amplitude_outside(wave->amplitude())) << wave->amplitude();
        }
        state.evolve();
        for (const auto& wave : state.get_waves())
            expect_within(wave->amplitude(), 5, 40, "amplitude");
    }
}

// From the starting Green palette, each shift moves to the next of six palettes, and the seventh
// shift comes back to Purple, which checks the wrap from Green.
TEST(AuroraState, ShiftColorsWalksThePalettesInOrderAndWraps)
{
    struct Palette {
        const char* name;
        const char* color1;
        const char* color2;
    };
    const Palette order[] = {
        {"Purple", "#7c3aed", "#a855f7"},
        {"Blue", "#2563eb", "#3b82f6"},
        {"Mixed", "#22c55e", "#7c3aed"},
        {"Fire", "#f59e0b", "#ef4444"},
        {"Ocean", "#06b6d4", "#22c55e"},
        {"Green", "#22c55e", "#16a34a"},
        {"Purple", "#7c3aed", "#a855f7"},
    };
    AuroraState state(1);
    for (const Palette& expected : order) {
        SCOPED_TRACE(expected.name);
        state.shift_colors();
        state.add_wave(); // takes the palette now in use, like the waves already there
        EXPECT_EQ(state.color_mode(), expected.name);
        auto palette = state.get_current_palette();
        EXPECT_EQ(palette->name(), expected.name);
        EXPECT_EQ(palette->color1(), expected.color1);
        EXPECT_EQ(palette->color2(), expected.color2);
        // Every wave, old and new, must carry the current palette, so shift_colors must recolour
        // the waves already present.
        for (const auto& wave : state.get_waves()) {
            EXPECT_EQ(wave->color1(), expected.color1);
            EXPECT_EQ(wave->color2(), expected.color2);
        }
    }
}

TEST(AuroraState, AddWaveKeepsTheNewestEight)
{
    // The state starts with three waves, so five adds reach the cap of eight.
    AuroraState state(3);
    for (int32_t expected : {4, 5, 6, 7, 8}) {
        state.add_wave();
        EXPECT_EQ(state.wave_count(), expected);
    }
    // Past the cap, each add drops the front wave and appends the new one, keeping the count at
    // max_waves.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Waves are matched by y-offset, which add_wave leaves unchanged, to see that each wave
        // moved up one place.
        Waves before = state.get_waves();
        state.add_wave();
        Waves after = state.get_waves();
        ASSERT_EQ(after.size(), AuroraState::max_waves);
        EXPECT_EQ(state.wave_count(), 8);
        // The oldest went; the others moved up one place; the new one is last.
        for (std::size_t i = 0; i + 1 < after.size(); ++i)
            EXPECT_EQ(after[i]->y_offset(), before[i + 1]->y_offset()) << i;
        expect_in(after.back()->y_offset(), {20, 60}, "new y-offset");
    }
}

// Changing a snapshot's wave leaves the state alone, and a later change to the state leaves an
// earlier snapshot alone, so a snapshot keeps the values it was taken with.
TEST(AuroraState, SnapshotsAreCopies)
{
    AuroraState state(5);
    Waves snapshot = state.get_waves();
    double y_offset = snapshot[0]->y_offset();
    double amplitude = snapshot[0]->amplitude();

    snapshot[0]->set_y_offset(-100);
    EXPECT_EQ(state.get_waves()[0]->y_offset(), y_offset);

    state.boost_solar_wind();
    EXPECT_EQ(snapshot[0]->amplitude(), amplitude);
}

// The counter wraps around like a 32-bit two's complement value: one past INT32_MAX gives
// INT32_MIN, and one below INT32_MIN gives INT32_MAX. Steps away from a limit move by one as
// usual.
TEST(AuroraState, TheCounterWrapsAtTheLimitsOfItsType)
{
    struct Case {
        int32_t start;
        void (AuroraState::*step)();
        int32_t expected;
    };
    const Case cases[] = {
        {0, &AuroraState::increment_counter, 1},
        {0, &AuroraState::decrement_counter, -1},
        {INT32_MAX, &AuroraState::increment_counter, INT32_MIN},
        {INT32_MIN, &AuroraState::decrement_counter, INT32_MAX},
        {INT32_MAX, &AuroraState::decrement_counter, INT32_MAX - 1},
        {INT32_MIN, &AuroraState::increment_counter, INT32_MIN + 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.start << " -> " << test.expected);
        AuroraState state(1);
        state.set_counter(test.start);
        (state.*test.step)();
        EXPECT_EQ(state.counter(), test.expected);
    }
}

TEST(AuroraState, ConcurrentStepsAreNeverLost)
{
    // Fifty threads released at once, each stepping up more often than down: any step
    // lost between a read and its write shows in the total.
    constexpr int threads_count = 50;
    // Each round adds two and takes one, a net of +1, so 50 threads × 100 rounds end at 10 + 5000
    // = 5010 only if no step is lost.
    constexpr int rounds = 100;
    AuroraState state(1);
    state.set_counter(10);
    // The latch counts all fifty threads, so none starts stepping until every one has arrived,
    // which raises the contention.
    std::latch start(threads_count);
    std::vector<std::thread> threads;
    for (int i = 0; i < threads_count; ++i)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int round = 0; round < rounds; ++round) {
                state.increment_counter();
                state.increment_counter();
                state.decrement_counter();
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(state.counter(), 10 + threads_count * rounds);
}

// Changes on some threads while others render from snapshots: the sanitizers see any
// wave read or freed outside the mutex, and the invariants hold afterwards.
TEST(AuroraState, ChangesAndSnapshotsRunSideBySide)
{
    // Eight threads each run 200 iterations over a cycle of six actions shifted by the thread's
    // index, so different operations overlap in time. The sixth action reads a snapshot and the
    // colour mode.
    AuroraState state(11);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&state, t] {
            for (int i = 0; i < 200; ++i) {
                switch ((t + i) % 6) {
                case 0: state.add_wave(); break;
                case 1: state.evolve(); break;
                case 2: state.boost_solar_wind(); break;
                case 3: state.calm(); break;
                case 4: state.shift_colors(); break;
                default:
                    // An ASSERT failure here returns only from this thread's lambda.
                    for (const auto& wave : state.get_waves())
                        ASSERT_FALSE(wave->color1().empty());
                    (void)state.color_mode();
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    // Each thread adds about 33 waves, far more than the five needed, so the waves must have
    // reached the cap. Since shift_colors recolours all waves and add_wave uses the current
    // palette, every wave must match that palette and the colour mode must name it.
    Waves waves = state.get_waves();
    EXPECT_EQ(waves.size(), AuroraState::max_waves);
    auto palette = state.get_current_palette();
    EXPECT_EQ(state.color_mode(), palette->name());
    for (const auto& wave : waves) {
        EXPECT_EQ(wave->color1(), palette->color1());
        EXPECT_EQ(wave->color2(), palette->color2());
    }
}
