#pragma once
// The values of one band of the demo's aurora: what the state keeps for each band and
// what a wave component draws.

#include <string>
#include <utility>

class AuroraBand {
public:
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

    // Takes every value of `band`.
    void set_band(const AuroraBand& band) { *this = band; }

protected:
    // A band in the colours `color1` and `color2` and every number 0 but an opacity of 0.6.
    AuroraBand(std::string color1, std::string color2) : color1_(std::move(color1)), color2_(std::move(color2)) {}
    // Copies only through a whole object or set_band, so no object is copied in part.
    AuroraBand(const AuroraBand&) = default;
    AuroraBand& operator=(const AuroraBand&) = default;
    ~AuroraBand() = default;

private:
    double y_offset_ = 0;
    double amplitude_ = 0;
    double frequency_ = 0;
    std::string color1_;
    std::string color2_;
    double opacity_ = 0.6;
    double animation_delay_ = 0;
};
