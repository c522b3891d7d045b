// Compiles Enumerable and the common classes for double elements.
#define QUORVALE_ELEMENT double
#include "CommonElements.hpp"
