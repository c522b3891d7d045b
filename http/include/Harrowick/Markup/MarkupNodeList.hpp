#pragma once
// The nodes that a selection or a child listing gives, as a sequence of the collections
// library, with a few bulk edits. Entries are nodes of one document, which the list
// keeps alive; entries removed from the tree stay valid until the document is freed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A concrete sequence needs every virtual operation defined.
#include <Quorvale/Quorvale.hpp>

#include "MarkupNode.hpp"
#include "NativeMarkup.hpp"

namespace Harrowick {

class MarkupDocument;

class MarkupNodeList : public Quorvale::Enumerable<std::shared_ptr<MarkupNode>> {
public:
    QUORVALE_TYPE("HarrowickMarkupNodeList", Quorvale::Enumerable<std::shared_ptr<MarkupNode>>)

    // An empty list of nodes of `doc`, which is required (a null one logs a critical).
    explicit MarkupNodeList(std::shared_ptr<MarkupDocument> doc);

    void add_node(NativeNode* node);
    // A new wrapper of the entry at the zero-based `index`, or null outside the list.
    std::shared_ptr<MarkupNode> get(int64_t index);
    uint32_t get_length() const noexcept { return static_cast<uint32_t>(nodes_.size()); }
    std::shared_ptr<MarkupNode> get_first();
    std::shared_ptr<MarkupNode> get_last();

    void set_attribute_all(std::string_view name, std::string_view value);
    void add_class_all(std::string_view class_name);
    void remove_class_all(std::string_view class_name);
    // Replaces each entry's content by one text node holding `text`.
    void set_text_all(const std::optional<std::string>& text);
    // Takes every entry out of the tree, then empties the list.
    void remove_all();

    // New wrappers of the entries in insertion order.
    std::unique_ptr<Quorvale::Tracker<std::shared_ptr<MarkupNode>>> get_tracker() override;
    std::optional<uint32_t> peek_count() override { return get_length(); }
    std::shared_ptr<Quorvale::EnumerableInfo> get_info() override;

    const std::shared_ptr<MarkupDocument>& get_doc() const noexcept { return doc_; }

private:
    std::shared_ptr<MarkupNode> wrap(NativeNode* node) const;

    std::shared_ptr<MarkupDocument> doc_;
    std::vector<NativeNode*> nodes_;
};

} // namespace Harrowick

namespace Quorvale {
// The library holds the one compiled copy of the list's sequence base.
extern template class Enumerable<std::shared_ptr<Harrowick::MarkupNode>>;
} // namespace Quorvale
