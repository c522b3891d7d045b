// Compiles Enumerable and the common classes for char elements.
#define QUORVALE_ELEMENT char
#include "CommonElements.hpp"
