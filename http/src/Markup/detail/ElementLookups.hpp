#pragma once
// The lookups of a document by id, tag name and class name, answered by walking the tree:
// each gives what its XPath form (`//*[@id=$id]`, `//*[name()=$tag]`, and the class test
// on `normalize-space(@class)`) selects, in document order, without evaluating XPath.

#include <string_view>
#include <vector>

#include <libxml/tree.h>

namespace Harrowick::detail {

// The first element whose id attribute is `id`, or null.
xmlNode* element_with_id(xmlDoc* doc, std::string_view id);
// Every element whose qualified name is `name`.
std::vector<xmlNode*> elements_named(xmlDoc* doc, std::string_view name);
// Every element whose class list, read as XPath's normalize-space reads it, holds
// `class_name` between blanks.
std::vector<xmlNode*> elements_with_class(xmlDoc* doc, std::string_view class_name);

} // namespace Harrowick::detail
