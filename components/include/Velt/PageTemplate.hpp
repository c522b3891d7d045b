#pragma once
// An outer page layout: a component whose velt-template-outlet elements receive the
// body of the next document rendered into it (a further template or the page itself).
// A class becomes a page template by deriving from this one and being registered with
// a route prefix (VeltConfigurator::add_template).

#include "Component.hpp"

namespace Velt {

class PageTemplate : public Component {
public:
    QUORVALE_TYPE("VeltPageTemplate", Component)

protected:
    PageTemplate() = default;
};

} // namespace Velt
