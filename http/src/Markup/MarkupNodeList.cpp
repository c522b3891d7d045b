/*
 * Keeps raw libxml2 node pointers in the order they were added, all tied to one shared
 * MarkupDocument. Each access wraps a pointer in a fresh MarkupNode that shares that document. The
 * bulk methods repeat one MarkupNode operation on every stored node. Enumeration goes through a
 * Quorvale tracker that walks the same vector.
 */
#include "Harrowick/Markup/MarkupNodeList.hpp"

#include <libxml/tree.h>

#include "Harrowick/Log.hpp"
#include "Harrowick/Markup/MarkupDocument.hpp"
#include "detail/MarkupTree.hpp"

template class Quorvale::Enumerable<std::shared_ptr<Harrowick::MarkupNode>>;

namespace Harrowick {

MarkupNodeList::MarkupNodeList(std::shared_ptr<MarkupDocument> doc) : doc_(std::move(doc))
{
    detail::require(doc_ != nullptr, "Harrowick::MarkupNodeList::MarkupNodeList", "doc != NULL");
}

void MarkupNodeList::add_node(NativeNode* node)
{
    // A pointer is stored only when the require check passes.
    if (detail::require(node != nullptr, "Harrowick::MarkupNodeList::add_node", "node != NULL"))
        nodes_.push_back(node);
}

// Out-of-range indices give null; with three nodes, both -1 and 3 return null.
std::shared_ptr<MarkupNode> MarkupNodeList::get(int64_t index)
{
    if (index < 0 || index >= static_cast<int64_t>(nodes_.size()))
        return nullptr;
    return wrap(nodes_[static_cast<size_t>(index)]);
}

std::shared_ptr<MarkupNode> MarkupNodeList::get_first() { return nodes_.empty() ? nullptr : wrap(nodes_.front()); }

std::shared_ptr<MarkupNode> MarkupNodeList::get_last() { return nodes_.empty() ? nullptr : wrap(nodes_.back()); }

void MarkupNodeList::set_attribute_all(std::string_view name, std::string_view value)
{
    for (NativeNode* node : nodes_)
        wrap(node)->set_attribute(name, value);
}

void MarkupNodeList::add_class_all(std::string_view class_name)
{
    for (NativeNode* node : nodes_)
        wrap(node)->add_class(class_name);
}

void MarkupNodeList::remove_class_all(std::string_view class_name)
{
    for (NativeNode* node : nodes_)
        wrap(node)->remove_class(class_name);
}

void MarkupNodeList::set_text_all(const std::optional<std::string>& text)
{
    for (NativeNode* node : nodes_)
        wrap(node)->set_text_content(text);
}

// Each node is detached first, and the list is then emptied so the detached pointers are not
// handed out again.
void MarkupNodeList::remove_all()
{
    for (NativeNode* node : nodes_)
        wrap(node)->remove();
    nodes_.clear();
}

// The tracker captures the list through shared_from, together with a shared position. The first
// lambda tests whether the position is still in range. The second wraps the node there and
// advances the position, so each node is produced once, in stored order.
std::unique_ptr<Quorvale::Tracker<std::shared_ptr<MarkupNode>>> MarkupNodeList::get_tracker()
{
    auto self = Quorvale::shared_from(this);
    auto position = std::make_shared<size_t>(0);
    return Quorvale::make_lambda_tracker([self, position] { return *position < self->nodes_.size(); },
                                         [self, position] { return self->wrap(self->nodes_[(*position)++]); });
}

std::shared_ptr<Quorvale::EnumerableInfo> MarkupNodeList::get_info()
{
    return Quorvale::EnumerableInfo::new_infer_ultimate(*this, Quorvale::EnumerableCategory::IN_MEMORY);
}

// No null check is made, unlike MarkupNode::wrap; stored pointers come only through add_node's
// check.
std::shared_ptr<MarkupNode> MarkupNodeList::wrap(NativeNode* node) const
{
    return std::make_shared<MarkupNode>(doc_, node);
}

} // namespace Harrowick
