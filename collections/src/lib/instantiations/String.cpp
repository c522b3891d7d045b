// Compiles Enumerable and the common classes for std::string elements.
#define QUORVALE_ELEMENT std::string
#include "CommonElements.hpp"
