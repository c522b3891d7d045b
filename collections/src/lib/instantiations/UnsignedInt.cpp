// Compiles Enumerable and the common classes for unsigned int elements.
#define QUORVALE_ELEMENT unsigned int
#include "CommonElements.hpp"
