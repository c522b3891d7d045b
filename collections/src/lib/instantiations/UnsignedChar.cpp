// Compiles Enumerable and the common classes for unsigned char elements.
#define QUORVALE_ELEMENT unsigned char
#include "CommonElements.hpp"
