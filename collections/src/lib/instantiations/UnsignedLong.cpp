// Compiles Enumerable and the common classes for unsigned long elements.
#define QUORVALE_ELEMENT unsigned long
#include "CommonElements.hpp"
