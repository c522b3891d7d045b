/*
 * Checks that aurora_figures turns an AuroraState into display strings: solar wind with one
 * decimal and km/s, intensity as a whole percent, the colour mode verbatim and the counter as a
 * signed integer, across values that need rounding.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "State/AuroraFigures.hpp"
#include "State/AuroraState.hpp"

TEST(AuroraFigures, ShowsTheStateWithItsUnitsAndOneDecimalAtMost)
{
    struct Case {
        double solar_wind_speed;
        double intensity;
        const char* color_mode;
        int32_t counter;
        const char* solar_wind;
        const char* percent;
        const char* counter_text;
    };
    // The rows trace the rounding: 1234.56 becomes 1234.6 km/s, 0.07 becomes 7%, 300.04 drops to
    // 300.0, and INT32_MIN prints in full; wave_count stays "3" because no wave is added.
    const Case cases[] = {
        {400, 0.5, "Green", 0, "400.0 km/s", "50%", "0"},
        {1234.56, 0.07, "Fire", -1, "1234.6 km/s", "7%", "-1"},
        {300.04, 0.8, "Ocean", INT32_MIN, "300.0 km/s", "80%", "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solar_wind);
        AuroraState state(1);
        state.set_solar_wind_speed(c.solar_wind_speed);
        state.set_intensity(c.intensity);
        state.set_color_mode(c.color_mode);
        state.set_counter(c.counter);
        AuroraFigures figures = aurora_figures(state);
        EXPECT_EQ(figures.solar_wind, c.solar_wind);
        EXPECT_EQ(figures.wave_count, "3");
        EXPECT_EQ(figures.intensity, c.percent);
        EXPECT_EQ(figures.color_mode, c.color_mode);
        EXPECT_EQ(figures.counter, c.counter_text);
    }
}
