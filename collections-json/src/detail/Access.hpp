#pragma once
// What the library's classes reach of a JSON element beyond its public operations.

#include <memory>
#include <utility>

#include "Quorvale/Json/JsonElement.hpp"

namespace Quorvale::Json::detail {

struct JsonElementAccess {
    // A new element holding `node` itself.
    static std::shared_ptr<JsonElement> adopt(NodeHolder node)
    {
        return std::make_shared<JsonElement>(JsonElement::Adopt{}, std::move(node));
    }

    // The element's node, borrowed.
    static JsonNode* node(const JsonElement& element) noexcept { return element.node_.get(); }
};

} // namespace Quorvale::Json::detail
