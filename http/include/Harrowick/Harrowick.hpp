#pragma once
// Everything of libharrowick-0.1.

#include "Log.hpp"

// Markup documents, nodes and templates.
#include "Markup/MarkupDocument.hpp"
#include "Markup/MarkupError.hpp"
#include "Markup/MarkupNode.hpp"
#include "Markup/MarkupNodeList.hpp"
#include "Markup/MarkupTemplate.hpp"
