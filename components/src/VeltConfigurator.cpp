/*
 * The container comes from injection; add_template registers templates into it.
 */
#include "Velt/VeltConfigurator.hpp"

#include <Wendrift/Inject.hpp>

namespace Velt {

VeltConfigurator::VeltConfigurator() : container_(Wendrift::inject<Wendrift::Container>()) {}

} // namespace Velt
