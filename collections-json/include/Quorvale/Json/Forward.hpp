#pragma once
// Declarations of the classes of libquorvale-json, so that headers can name one another.

#include <memory>

namespace Quorvale::Json {

class JsonElement;
class JsonElements;
class JsonElementsPromotionImplementation;
class JsonArray;
class JsonObject;
class JsonlInputStream;
class JsonlOutputStream;

// The items of every JSON sequence.
using JsonElementPtr = std::shared_ptr<JsonElement>;

} // namespace Quorvale::Json
