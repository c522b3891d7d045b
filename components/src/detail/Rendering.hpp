#pragma once
// The synchronous rewriting steps of a component's rendering, each over the whole output
// document. Every step selects anew, so it sees the tree as the previous steps left it,
// and none touches an element that an earlier edit took out of the tree.

#include <memory>
#include <string>
#include <string_view>

#include <Harrowick/Markup/MarkupDocument.hpp>
#include <Harrowick/Markup/MarkupNode.hpp>

#include "Velt/Forward.hpp"

namespace Velt::detail {

// Whether `node` is still attached to its document's tree.
bool in_tree(Harrowick::MarkupNode& node);
// The first element of `doc` whose velt-id equals `velt_id`, or null.
std::shared_ptr<Harrowick::MarkupNode> find_by_velt_id(Harrowick::MarkupDocument& doc, std::string_view velt_id);

// Removes every velt-hidden element with its subtree.
void remove_hidden(Harrowick::MarkupDocument& doc);
// Replaces every velt-control by its element children, nested ones included.
void unwrap_controls(Harrowick::MarkupDocument& doc);
// velt-action into hx-get; an empty type names `own_type_name`. Throws the provider's error.
void rewrite_actions(Harrowick::MarkupDocument& doc, const std::string& own_type_name, PathProvider& paths);
// velt-target into hx-target, giving the target an id when it has none.
void rewrite_targets(Harrowick::MarkupDocument& doc);
// velt-global into hx-swap-oob (velt-global stays).
void rewrite_globals(Harrowick::MarkupDocument& doc);
// velt-res of script elements into src.
void rewrite_script_resources(Harrowick::MarkupDocument& doc);
void remove_velt_ids(Harrowick::MarkupDocument& doc);

// `text` as the content of a double-quoted CSS string: quotes and backslashes escaped.
std::string css_string(std::string_view text);
// `text` as a CSS identifier, so that "#" and it select the element with that id.
std::string css_identifier(std::string_view text);

} // namespace Velt::detail
