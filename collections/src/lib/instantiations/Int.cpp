// Compiles Enumerable and the common classes for int elements.
#define QUORVALE_ELEMENT int
#include "CommonElements.hpp"
