// Compiles Enumerable and the common classes for long elements.
#define QUORVALE_ELEMENT long
#include "CommonElements.hpp"
