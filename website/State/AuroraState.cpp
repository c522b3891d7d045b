/*
 * Keeps the aurora demo's changing state behind one mutex. The actions change the bands and
 * figures in place. get_waves and the getters give out copies for rendering. Every random value
 * comes from the state's own GRand and is drawn only while the mutex is held. The bands live in a
 * deque, oldest first, capped at max_waves. The palettes are shared objects, picked by index
 * through current_palette_.
 */
#include "AuroraState.hpp"

#include <algorithm>
#include <utility>

// The body runs only after every member is initialised, so the three add_wave calls already have
// the palettes and the random source. All three bands take palette 0's colours.
AuroraState::AuroraState(std::optional<uint32_t> seed)
    : color_palettes_{
          std::make_shared<ColorPalette>("#22c55e", "#16a34a", "Green"),
          std::make_shared<ColorPalette>("#7c3aed", "#a855f7", "Purple"),
          std::make_shared<ColorPalette>("#2563eb", "#3b82f6", "Blue"),
          std::make_shared<ColorPalette>("#22c55e", "#7c3aed", "Mixed"),
          std::make_shared<ColorPalette>("#f59e0b", "#ef4444", "Fire"),
          std::make_shared<ColorPalette>("#06b6d4", "#22c55e", "Ocean"),
      },
      random_(seed ? g_rand_new_with_seed(*seed) : g_rand_new())
{
    for (int i = 0; i < 3; ++i)
        add_wave();
}

double AuroraState::draw(double begin, double end)
{
    // draw takes no lock of its own. Every caller already holds mutex_, and std::mutex is not
    // recursive, so locking here would deadlock.
    return g_rand_double_range(random_.get(), begin, end);
}

void AuroraState::add_wave()
{
    std::lock_guard lock(mutex_);
    const ColorPalette& palette = *color_palettes_[current_palette_];
    auto wave = std::make_shared<AuroraWaveData>();
    // The drawn ranges: y offset [20, 60), amplitude [10, 30), frequency [0.5, 2.0), opacity [0.3,
    // 0.8), and delay [0, 3) seconds.
    wave->set_y_offset(20 + draw(0, 40));
    wave->set_amplitude(10 + draw(0, 20));
    wave->set_frequency(0.5 + draw(0, 1.5));
    wave->set_color1(palette.color1());
    wave->set_color2(palette.color2());
    wave->set_opacity(0.3 + draw(0, 0.5));
    wave->set_animation_delay(draw(0, 3));
    waves_.push_back(std::move(wave));
    // When eight bands are held, the ninth push makes the size 9, and the front band, the oldest,
    // is dropped.
    if (waves_.size() > max_waves)
        waves_.pop_front();
}

void AuroraState::boost_solar_wind()
{
    std::lock_guard lock(mutex_);
    solar_wind_speed_ = 600 + draw(0, 400);
    intensity_ = 0.8 + draw(0, 0.2);
    for (auto& wave : waves_) {
        // Repeated boosts compound. An amplitude of 20 becomes 26, then 33.8, while opacity stops
        // rising at 0.9.
        wave->set_amplitude(wave->amplitude() * 1.3);
        wave->set_opacity(std::min(wave->opacity() + 0.1, 0.9));
    }
}

void AuroraState::calm()
{
    std::lock_guard lock(mutex_);
    solar_wind_speed_ = 300 + draw(0, 100);
    intensity_ = 0.3 + draw(0, 0.2);
    for (auto& wave : waves_) {
        wave->set_amplitude(wave->amplitude() * 0.7);
        // An opacity of 0.25 becomes 0.2, not 0.15, because of the floor.
        wave->set_opacity(std::max(wave->opacity() - 0.1, 0.2));
    }
}

void AuroraState::shift_colors()
{
    std::lock_guard lock(mutex_);
    // With six palettes, index 5 wraps round to 0.
    current_palette_ = (current_palette_ + 1) % color_palettes_.size();
    const ColorPalette& palette = *color_palettes_[current_palette_];
    // This overwrites any value set earlier through set_color_mode.
    color_mode_ = palette.name();
    for (auto& wave : waves_) {
        wave->set_color1(palette.color1());
        wave->set_color2(palette.color2());
    }
}

void AuroraState::evolve()
{
    std::lock_guard lock(mutex_);
    solar_wind_speed_ = 300 + draw(0, 300);
    intensity_ = 0.4 + draw(0, 0.4);
    for (auto& wave : waves_) {
        // The clamp applies after the drift. A y offset of 68 plus a draw of 4 gives 72, which is
        // kept at 70.
        wave->set_y_offset(std::clamp(wave->y_offset() + draw(-5, 5), 10.0, 70.0));
        wave->set_amplitude(std::clamp(wave->amplitude() + draw(-3, 3), 5.0, 40.0));
    }
}

std::shared_ptr<ColorPalette> AuroraState::get_current_palette() const
{
    std::lock_guard lock(mutex_);
    // Returns the shared palette itself, not a copy. ColorPalette has no setters, so a caller can
    // read it after the lock is released.
    return color_palettes_[current_palette_];
}

std::vector<std::shared_ptr<AuroraWaveData>> AuroraState::get_waves() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<AuroraWaveData>> snapshot;
    snapshot.reserve(waves_.size());
    for (const auto& wave : waves_)
        snapshot.push_back(std::make_shared<AuroraWaveData>(*wave));
    return snapshot;
}

double AuroraState::solar_wind_speed() const { return locked_read(solar_wind_speed_); }
void AuroraState::set_solar_wind_speed(double value) { locked_write(solar_wind_speed_, value); }

double AuroraState::intensity() const { return locked_read(intensity_); }
void AuroraState::set_intensity(double value) { locked_write(intensity_, value); }

std::string AuroraState::color_mode() const { return locked_read(color_mode_); }
void AuroraState::set_color_mode(std::string value) { locked_write(color_mode_, std::move(value)); }

int32_t AuroraState::counter() const { return locked_read(counter_); }
void AuroraState::set_counter(int32_t value) { locked_write(counter_, value); }

// Stepping through the unsigned type wraps at the limits instead of overflowing.
void AuroraState::increment_counter()
{
    std::lock_guard lock(mutex_);
    // Example: 2147483647 becomes 2147483648u and converts back to -2147483648.
    counter_ = static_cast<int32_t>(static_cast<uint32_t>(counter_) + 1u);
}

void AuroraState::decrement_counter()
{
    std::lock_guard lock(mutex_);
    counter_ = static_cast<int32_t>(static_cast<uint32_t>(counter_) - 1u);
}

int32_t AuroraState::wave_count() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int32_t>(waves_.size());
}
