#pragma once
// A json-glib array as an editable, indexed collection of JSON elements. The json-glib
// array stays the storage and may be shared: every JsonArray, JsonElement and caller
// holding the same json-glib array sees every change made through any of them. Items are
// read out as new JSON elements over copies of the stored nodes (arrays and objects in
// them shared with this array) and written in as copies of the elements' nodes.
//
// Traversals are live: a tracker reads the length and the item at its position at every
// step, so items added while it runs are visited and removals shift what it reads next.

#include <cstdint>
#include <memory>
#include <optional>

#include <Quorvale/Quorvale.hpp>

#include "Forward.hpp"
#include "JsonElements.hpp"
#include "JsonGlibTypes.hpp"

namespace Quorvale::Json {

class JsonArray : public virtual Addressable<JsonElementPtr>,
                  public virtual Collection<JsonElementPtr>,
                  public virtual JsonElements {
    struct Share {
        explicit Share() = default;
    };

public:
    QUORVALE_TYPE("QuorvaleJsonJsonArray", Collection<JsonElementPtr>, Addressable<JsonElementPtr>, JsonElements)
    QUORVALE_STICKY_OPERATIONS(JsonElements, JsonElementPtr)

    // A new, empty json-glib array.
    JsonArray();
    // Works on `array` directly, holding a reference to it.
    JsonArray(Share, ::JsonArray* array);

    // A JsonArray over `array`, sharing it; null with a critical when `array` is null.
    static std::shared_ptr<JsonArray> from_existing(::JsonArray* array);

    std::unique_ptr<Tracker<JsonElementPtr>> get_tracker() override;
    std::optional<uint32_t> peek_count() override;
    std::shared_ptr<EnumerableInfo> get_info() override;
    uint32_t get_length() override;

    // A new element over a copy of the item at `index`; IndexError
    // INDEX_EXCEEDS_UPPER_BOUNDS at or past the length.
    JsonElementPtr get(uint32_t index) override;
    // As get; nothing at or past the length.
    std::optional<JsonElementPtr> try_get(uint32_t index) override;
    std::optional<uint32_t> first_index_of(const PredicateDelegate<JsonElementPtr>& predicate) override;

    // Appends a copy of the item's node.
    void add(const JsonElementPtr& item) override;
    void remove_first_where(const PredicateDelegate<JsonElementPtr>& predicate) override;
    // Tests every item present at the call once, in order, then removes those it accepted.
    void remove_all_where(const PredicateDelegate<JsonElementPtr>& predicate) override;
    void clear() override;
    // Puts a copy of the item at `index` in place of the item there; IndexError
    // INDEX_EXCEEDS_UPPER_BOUNDS at or past the length.
    void set(uint32_t index, const JsonElementPtr& item) override;

    // Removes the item at `index`; an index at or past the length removes nothing.
    void remove_at(uint32_t index);
    // The json-glib array itself, borrowed.
    ::JsonArray* get_json_glib_object() const noexcept { return array_.get(); }

private:
    detail::ArrayHolder array_;
};

} // namespace Quorvale::Json
