#pragma once
// The serialisation of an HTML document, byte for byte what libxml2's formatted output
// (htmlDocDumpMemory, with its "HTML" encoder) writes, appended to one string instead of
// going through libxml2's output buffers, whose many small writes, element table scans
// and encoder pass cost several times more. Unlike libxml2, it writes each byte sequence
// that is not UTF-8 as U+FFFD instead of stopping there.

#include <optional>
#include <string>

#include <libxml/tree.h>

namespace Harrowick::detail {

// The serialised document; nothing for a document that only libxml2 writes as it
// should: one that names its encoding in a meta element, is not an HTML document, uses
// namespaces or nodes other than elements, text, comments, processing instructions,
// entity references and CDATA sections.
std::optional<std::string> write_html(xmlDoc* doc);

} // namespace Harrowick::detail
