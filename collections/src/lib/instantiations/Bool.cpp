// Compiles Enumerable and the common classes for bool elements.
#define QUORVALE_ELEMENT bool
#include "CommonElements.hpp"
