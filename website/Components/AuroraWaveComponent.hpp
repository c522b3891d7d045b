#pragma once
// One band of the demo's aurora: an empty element whose style carries the band's
// position, size, colours, opacity and animation delay as custom properties.

#include <cstdint>
#include <string>
#include <utility>

#include <Velt/Component.hpp>

class AuroraWaveComponent : public Velt::Component {
public:
    QUORVALE_TYPE("AuroraWaveComponent", Velt::Component)

    std::string get_markup() override;
    Harrowick::Task<void> prepare() override;

    // The band's place in the aurora, counted from 0; not rendered.
    int32_t wave_id() const noexcept { return wave_id_; }
    void set_wave_id(int32_t value) noexcept { wave_id_ = value; }

    // Top of the band, in percent of the canvas height.
    double y_offset() const noexcept { return y_offset_; }
    void set_y_offset(double value) noexcept { y_offset_ = value; }

    // In pixels.
    double amplitude() const noexcept { return amplitude_; }
    void set_amplitude(double value) noexcept { amplitude_ = value; }

    // A factor without unit.
    double frequency() const noexcept { return frequency_; }
    void set_frequency(double value) noexcept { frequency_ = value; }

    // Outer and middle colour of the band's gradient.
    const std::string& color1() const noexcept { return color1_; }
    void set_color1(std::string value) { color1_ = std::move(value); }
    const std::string& color2() const noexcept { return color2_; }
    void set_color2(std::string value) { color2_ = std::move(value); }

    // From 0 to 1.
    double opacity() const noexcept { return opacity_; }
    void set_opacity(double value) noexcept { opacity_ = value; }

    // In seconds.
    double animation_delay() const noexcept { return animation_delay_; }
    void set_animation_delay(double value) noexcept { animation_delay_ = value; }

private:
    int32_t wave_id_ = 0;
    double y_offset_ = 0;
    double amplitude_ = 0;
    double frequency_ = 0;
    std::string color1_ = "#22c55e";
    std::string color2_ = "#7c3aed";
    double opacity_ = 0.6;
    double animation_delay_ = 0;
};
