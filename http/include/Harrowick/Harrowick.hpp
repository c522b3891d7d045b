#pragma once
// Everything of libharrowick-0.1.

#include "Log.hpp"
