#pragma once
// The demo's figures as a fragment of its own, which the browser polls; a poll changes
// nothing.

#include <memory>
#include <string>

#include <Velt/Component.hpp>

#include "State/AuroraState.hpp"

class AuroraStatsEndpoint : public Velt::Component {
public:
    QUORVALE_TYPE("AuroraStatsEndpoint", Velt::Component)

    // Injects the shared state: created only by the container.
    AuroraStatsEndpoint();

    std::string get_markup() override;
    Harrowick::Task<void> prepare() override;

private:
    std::shared_ptr<AuroraState> state_;
};
