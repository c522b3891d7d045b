#pragma once
// One band of the demo's aurora: an empty element whose style carries the band's
// position, size, colours, opacity and animation delay as custom properties.

#include <cstdint>
#include <string>

#include <Velt/Component.hpp>

#include "State/AuroraBand.hpp"

class AuroraWaveComponent : public Velt::Component, public AuroraBand {
public:
    QUORVALE_TYPE("AuroraWaveComponent", Velt::Component)

    // Created only by the container, as every component.
    AuroraWaveComponent() : AuroraBand("#22c55e", "#7c3aed") {}

    std::string get_markup() override;
    Harrowick::Task<void> prepare() override;

    // The band's place in the aurora, counted from 0; not rendered.
    int32_t wave_id() const noexcept { return wave_id_; }
    void set_wave_id(int32_t value) noexcept { wave_id_ = value; }

private:
    int32_t wave_id_ = 0;
};
