#pragma once
// The members of Enumerable that need the classes they build. Class templates named here
// only need one another's declarations (Forward.hpp) until they are instantiated.

#include "../EnumerableInfo.hpp"

#include "Enumerable-Folding-impl.hpp"
#include "Enumerable-Lazy-impl.hpp"
#include "Enumerable-Parallel-impl.hpp"
#include "Enumerable-Shaping-impl.hpp"
#include "Enumerable-Materialisers-impl.hpp"
#include "Enumerable-Buffers-impl.hpp"
#include "Enumerable-Views-impl.hpp"
#include "Enumerable-Grouping-impl.hpp"
#include "Enumerable-Attempts-impl.hpp"
#include "Enumerable-Elements-impl.hpp"
#include "Enumerable-Debug-impl.hpp"
