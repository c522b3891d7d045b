#pragma once
// Compiles, for the element type QUORVALE_ELEMENT, Enumerable and every class of
// QUORVALE_COMMON_CLASSES. One file per element type spreads the work over the build's
// jobs.

#include "Quorvale/Quorvale.hpp"

#define QUORVALE_INSTANTIATE(Template) template class Quorvale::Template<QUORVALE_ELEMENT>;

QUORVALE_INSTANTIATE(Enumerable)
QUORVALE_COMMON_CLASSES(QUORVALE_INSTANTIATE)
