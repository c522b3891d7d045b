#pragma once
// One band of the demo's aurora. It has no lock of its own: the bands inside
// `AuroraState` change only under the state's mutex, and what renderers get are copies.

#include <Quorvale/Object.hpp>

#include "AuroraBand.hpp"

class AuroraWaveData : public virtual Quorvale::Object, public AuroraBand {
public:
    QUORVALE_TYPE("AuroraWaveData", Quorvale::Object)

    AuroraWaveData() : AuroraBand("#7c3aed", "#22c55e") {}
    AuroraWaveData(const AuroraWaveData&) = default;
    AuroraWaveData& operator=(const AuroraWaveData&) = default;
};
