#pragma once
// Everything of libquorvale-1. Include this header rather than single ones: member
// templates of the sequence type that return later classes are completed here.

#include "Forward.hpp"

#include "Attempt.hpp"
#include "Comparable.hpp"
#include "Delegates.hpp"
#include "Enumerable.hpp"
#include "EnumerableCategory.hpp"
#include "EnumerableInfo.hpp"
#include "Equatable.hpp"
#include "Error.hpp"
#include "Errors.hpp"
#include "Hashable.hpp"
#include "KeyCountPair.hpp"
#include "KeyValuePair.hpp"
#include "Log.hpp"
#include "Object.hpp"
#include "Pair.hpp"
#include "PositionItemPair.hpp"
#include "SelectionContext.hpp"
#include "Stringifyable.hpp"
#include "Type.hpp"

#include "AdvanceTracker.hpp"
#include "AssertingLambdaTracker.hpp"
#include "LambdaTracker.hpp"
#include "Tracker.hpp"

#include "Operators/Comparison.hpp"
#include "Operators/Equality.hpp"
#include "Operators/Hash.hpp"
#include "Operators/Stringify.hpp"

#include "Comparitor.hpp"
#include "GenericComparitor.hpp"
#include "OrderConfiguration.hpp"
#include "ThenOrderConfiguration.hpp"

// Query operators.
#include "Modifiers/Concat.hpp"
#include "Modifiers/Filter.hpp"
#include "Modifiers/FilterTransform.hpp"
#include "Modifiers/From.hpp"
#include "Modifiers/MergeQuery.hpp"
#include "Modifiers/Order.hpp"
#include "Modifiers/Padding.hpp"
#include "Modifiers/Position.hpp"
#include "Modifiers/Reverse.hpp"
#include "Modifiers/Scanner.hpp"
#include "Modifiers/Skip.hpp"
#include "Modifiers/SkipLast.hpp"
#include "Modifiers/Sort.hpp"
#include "Modifiers/Take.hpp"
#include "Modifiers/TakeLast.hpp"
#include "Modifiers/Transform.hpp"
#include "Modifiers/Until.hpp"
#include "Modifiers/Zip.hpp"

// Data structures and collection interfaces.
#include "DataStructures/SortedSeries.hpp"

// Sources: generators and wrappers.

// Typed views and mapping.

// Member templates of the sequence type that return the classes above.
#include "impl/Enumerable-Lazy-impl.hpp"
#include "impl/Enumerable-Folding-impl.hpp"
