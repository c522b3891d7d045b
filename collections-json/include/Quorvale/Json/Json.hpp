#pragma once
// Everything of libquorvale-json: JSON values as elements, JSON arrays and objects as
// collections, typed views over sequences of JSON elements, and JSON Lines streams.

#include "Forward.hpp"
#include "JsonArray.hpp"
#include "JsonElement.hpp"
#include "JsonElements.hpp"
#include "JsonElementsPromotionImplementation.hpp"
#include "JsonGlibTypes.hpp"
#include "JsonObject.hpp"
#include "JsonlInputStream.hpp"
#include "JsonlOutputStream.hpp"
#include "Log.hpp"
