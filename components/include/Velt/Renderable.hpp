#pragma once
// Anything that renders into an HTML document: components, and whatever else a component
// places into one of its outlets.

#include <memory>

#include <Harrowick/Core/Task.hpp>
#include <Harrowick/Markup/MarkupDocument.hpp>
#include <Quorvale/Object.hpp>

namespace Velt {

class Renderable : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("VeltRenderable", Quorvale::Object)

    // A new document that belongs to the caller; throws what kept it from rendering.
    virtual Harrowick::Task<std::shared_ptr<Harrowick::MarkupDocument>> to_document() = 0;
};

} // namespace Velt
