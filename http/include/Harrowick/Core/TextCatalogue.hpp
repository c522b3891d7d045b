#pragma once
// The multi-maps of text names to text values that requests and forms carry: each name
// keeps its values in the order added.

#include <memory>
#include <string>

#include <Quorvale/DataStructures/Catalogue.hpp>

namespace Harrowick {

using TextCatalogue = Quorvale::DataStructures::Catalogue<std::string, std::string>;

// An empty catalogue whose names match exactly, as query arguments, cookies and form
// fields do.
std::shared_ptr<TextCatalogue> new_text_catalogue();

// An empty catalogue whose names match whatever the case of their ASCII letters, as header
// names do; every other byte, UTF-8 or not, must be equal.
std::shared_ptr<TextCatalogue> new_header_catalogue();

} // namespace Harrowick
