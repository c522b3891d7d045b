#pragma once
// The demo's shared state: the aurora's bands and figures and the counter. One object
// serves every visitor, from the server's polling thread (actions) and the main thread
// (rendering) alike, so every operation holds the state's mutex from start to end.

#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Quorvale/Object.hpp>

#include "AuroraWaveData.hpp"
#include "ColorPalette.hpp"

class AuroraState : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("AuroraState", Quorvale::Object)

    // The aurora never holds more bands than this; a new one pushes the oldest out.
    static constexpr std::size_t max_waves = 8;

    // Six palettes and three random bands in the first palette's colours. A seed makes
    // every random step repeatable; without one each state draws a seed of its own.
    explicit AuroraState(std::optional<uint32_t> seed = std::nullopt);

    // Appends a random band in the current palette's colours, dropping the oldest
    // beyond `max_waves`.
    void add_wave();

    // Stronger wind and intensity; every band 30% taller and 0.1 more opaque, up to 0.9.
    void boost_solar_wind();

    // Weaker wind and intensity; every band 30% lower and 0.1 less opaque, down to 0.2.
    void calm();

    // Moves to the next of the six palettes (after the last, the first) and recolours
    // every band.
    void shift_colors();

    // One random step of the aurora's own motion: new wind and intensity, and every band
    // drifts by up to 5% in position (kept within 10..70) and 3px in height (5..40).
    void evolve();

    // The palette in use.
    std::shared_ptr<ColorPalette> get_current_palette() const;

    // Copies of the bands, oldest first: the caller may read them while the state changes.
    std::vector<std::shared_ptr<AuroraWaveData>> get_waves() const;

    // In km/s.
    double solar_wind_speed() const;
    void set_solar_wind_speed(double value);

    // A fraction, shown as percent.
    double intensity() const;
    void set_intensity(double value);

    // The name of the current palette, unless set otherwise.
    std::string color_mode() const;
    void set_color_mode(std::string value);

    int32_t counter() const;
    void set_counter(int32_t value);

    // Steps the counter by one, reading and writing under one holding of the mutex so
    // that concurrent steps are never lost; at the 32-bit limits it wraps round.
    void increment_counter();
    void decrement_counter();

    // The number of bands.
    int32_t wave_count() const;

private:
    struct RandomFree {
        void operator()(GRand* random) const { g_rand_free(random); }
    };

    // A uniform draw from [begin, end); the mutex must be held.
    double draw(double begin, double end);

    // The plain accessors: one field read or written under the mutex.
    template <class T> T locked_read(const T& field) const
    {
        std::lock_guard lock(mutex_);
        return field;
    }
    template <class T> void locked_write(T& field, T value)
    {
        std::lock_guard lock(mutex_);
        field = std::move(value);
    }

    mutable std::mutex mutex_;
    std::deque<std::shared_ptr<AuroraWaveData>> waves_;
    std::vector<std::shared_ptr<ColorPalette>> color_palettes_;
    double solar_wind_speed_ = 400;
    double intensity_ = 0.5;
    std::string color_mode_ = "Green";
    int32_t counter_ = 0;
    std::size_t current_palette_ = 0;
    std::unique_ptr<GRand, RandomFree> random_;
};
