/*
 * Implements JsonArray over one json-glib array reference held in array_. Reads build new elements
 * through JsonElement::from_node on the stored node, and writes hand json-glib a copy of the
 * item's node made with detail::copy_node. No method caches the length: each one asks get_length
 * again, so changes made by other holders of the same array show at once. Out-of-range access is
 * thrown by get and set through past_the_end, while try_get, remove_at and first_index_of give
 * nothing or do nothing instead.
 */
#include "Quorvale/Json/JsonArray.hpp"

#include <string>
#include <vector>

#include "Quorvale/Json/Log.hpp"
#include "detail/Access.hpp"
#include "detail/Nodes.hpp"

namespace Quorvale::Json {

namespace {

using detail::JsonElementAccess;

// Builds the bounds error; index 5 on a length of 3 reads "Tried to access index 5 on a JSON array
// of length 3".
IndexError past_the_end(uint32_t index, uint32_t length)
{
    return IndexError(IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS,
                      "Tried to access index " + std::to_string(index) + " on a JSON array of length " +
                          std::to_string(length));
}

} // namespace

// json_array_new gives an array with one reference, which array_ now owns and drops on
// destruction.
JsonArray::JsonArray() : array_(json_array_new()) {}

// Takes a reference of its own, so the caller keeps the reference it already had.
JsonArray::JsonArray(Share, ::JsonArray* array) : array_(json_array_ref(array)) {}

std::shared_ptr<JsonArray> JsonArray::from_existing(::JsonArray* array)
{
    if (!detail::require(array != nullptr, "Quorvale::Json::JsonArray::from_existing", "array != NULL"))
        return nullptr;
    return std::make_shared<JsonArray>(Share{}, array);
}

std::unique_ptr<Tracker<JsonElementPtr>> JsonArray::get_tracker()
{
    // Both lambdas hold self, so the array lives as long as the tracker; position lives in a
    // shared_ptr so the two lambdas share one counter.
    auto self = shared_from(this);
    auto position = std::make_shared<uint32_t>(0);
    // The length is read at every has_next, which is what makes the traversal live.
    return make_lambda_tracker([self, position] { return *position < self->get_length(); },
                               [self, position] {
                                   // Reads the item at the position, then advances it: position 0
                                   // reads item 0 and leaves 1.
                                   return JsonElement::from_node(
                                       json_array_get_element(self->array_.get(), (*position)++));
                               });
}

std::optional<uint32_t> JsonArray::peek_count() { return get_length(); }

std::shared_ptr<EnumerableInfo> JsonArray::get_info()
{
    return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
}

uint32_t JsonArray::get_length() { return json_array_get_length(array_.get()); }

JsonElementPtr JsonArray::get(uint32_t index)
{
    const uint32_t length = get_length();
    // An index equal to the length is already past the end: length 3 refuses index 3.
    if (index >= length)
        throw past_the_end(index, length);
    return JsonElement::from_node(json_array_get_element(array_.get(), index));
}

std::optional<JsonElementPtr> JsonArray::try_get(uint32_t index)
{
    if (index >= get_length())
        return std::nullopt;
    return JsonElement::from_node(json_array_get_element(array_.get(), index));
}

std::optional<uint32_t> JsonArray::first_index_of(const PredicateDelegate<JsonElementPtr>& predicate)
{
    // A null predicate logs a critical and gives nothing, as if nothing matched.
    if (!detail::require(static_cast<bool>(predicate), "Quorvale::Json::JsonArray::first_index_of", "predicate != NULL"))
        return std::nullopt;
    // The length is re-read each step, so a predicate that shortens the array cannot push the read
    // past the end.
    for (uint32_t position = 0; position < get_length(); ++position) {
        if (predicate(JsonElement::from_node(json_array_get_element(array_.get(), position))))
            return position;
    }
    return std::nullopt;
}

void JsonArray::add(const JsonElementPtr& item)
{
    if (!detail::require(item != nullptr, "Quorvale::Json::JsonArray::add", "item != NULL"))
        return;
    // release() hands the copied node to json-glib's array, which takes ownership of it.
    json_array_add_element(array_.get(), detail::copy_node(JsonElementAccess::node(*item)).release());
}

void JsonArray::remove_first_where(const PredicateDelegate<JsonElementPtr>& predicate)
{
    // Goes through first_index_of, so a null predicate is reported there and nothing is removed.
    if (auto position = first_index_of(predicate))
        remove_at(*position);
}

void JsonArray::remove_all_where(const PredicateDelegate<JsonElementPtr>& predicate)
{
    if (!detail::require(static_cast<bool>(predicate), "Quorvale::Json::JsonArray::remove_all_where",
                         "predicate != NULL"))
        return;
    std::vector<uint32_t> matches;
    // The length at the call caps the tests, so items the predicate appends are never tested.
    const uint32_t length = get_length();
    // A predicate that shortens the array ends the tests early.
    for (uint32_t position = 0; position < length && position < get_length(); ++position) {
        if (predicate(JsonElement::from_node(json_array_get_element(array_.get(), position))))
            matches.push_back(position);
    }
    // From the last, so that every removal finds the positions before it unchanged.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match)
        remove_at(*match);
}

void JsonArray::clear()
{
    // Removes from the end, so every index stays valid: for length 3 it removes 2, then 1, then 0.
    for (uint32_t length = get_length(); length > 0; --length)
        json_array_remove_element(array_.get(), length - 1);
}

void JsonArray::set(uint32_t index, const JsonElementPtr& item)
{
    if (!detail::require(item != nullptr, "Quorvale::Json::JsonArray::set", "item != NULL"))
        return;
    const uint32_t length = get_length();
    if (index >= length)
        throw past_the_end(index, length);
    detail::replace_element(array_.get(), index, detail::copy_node(JsonElementAccess::node(*item)));
}

void JsonArray::remove_at(uint32_t index)
{
    // An out-of-range index does nothing, with no critical logged.
    if (index < get_length())
        json_array_remove_element(array_.get(), index);
}

} // namespace Quorvale::Json
