#pragma once
// A named pair of colours the aurora can take. Fixed once made, so threads share it
// without a lock.

#include <string>
#include <utility>

#include <Quorvale/Object.hpp>

class ColorPalette : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("ColorPalette", Quorvale::Object)

    ColorPalette(std::string color1, std::string color2, std::string name)
        : color1_(std::move(color1)), color2_(std::move(color2)), name_(std::move(name))
    {
    }

    // CSS hex colours: the band's outer and middle colour.
    const std::string& color1() const noexcept { return color1_; }
    const std::string& color2() const noexcept { return color2_; }

    // Shown as the aurora's colour mode.
    const std::string& name() const noexcept { return name_; }

private:
    std::string color1_;
    std::string color2_;
    std::string name_;
};
