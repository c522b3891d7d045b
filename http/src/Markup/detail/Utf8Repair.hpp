#pragma once
// Documents for libxml2's own serialisers, which stop at the first byte sequence that is
// not UTF-8: the rest of the page goes missing, and an attribute value loses its closing
// quote. A document holding such bytes is written from a copy in which each of them is
// U+FFFD, as the hand-written serialisation writes them.

#include <libxml/tree.h>

#include "Harrowick/Markup/NativeMarkup.hpp"

namespace Harrowick::detail {

// Null when every name, text and attribute value of `doc` is UTF-8; otherwise a copy of
// `doc` with U+FFFD in place of each sequence that is not.
NativeDocumentHandle repaired_copy(xmlDoc* doc);

} // namespace Harrowick::detail
