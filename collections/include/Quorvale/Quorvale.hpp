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

// Query operators.

// Data structures and collection interfaces.
#include "AddressableTracker.hpp"
#include "DataStructures/Catalogue.hpp"
#include "DataStructures/Dictionary.hpp"
#include "DataStructures/HashSet.hpp"
#include "DataStructures/Series.hpp"
#include "DataStructures/Vector.hpp"
#include "ElementStorage.hpp"
#include "Grouping.hpp"
#include "Interfaces/Addressable.hpp"
#include "Interfaces/AddressableCollection.hpp"
#include "Interfaces/Associative.hpp"
#include "Interfaces/CategoryIndex.hpp"
#include "Interfaces/Collection.hpp"
#include "Interfaces/ImmutableLot.hpp"
#include "Interfaces/Lot.hpp"
#include "Interfaces/ReadOnlyAddressable.hpp"
#include "Interfaces/ReadOnlyAssociative.hpp"
#include "Interfaces/ReadOnlyCategoryIndex.hpp"
#include "Interfaces/ReadOnlyCollection.hpp"
#include "Interfaces/ReadOnlySet.hpp"
#include "Interfaces/Set.hpp"

// Sources: generators and wrappers.

// Typed views and mapping.
#include "Element.hpp"
#include "ElementTarget.hpp"
#include "Modifiers/Sealed.hpp"
#include "NativeElement.hpp"
#include "NullElement.hpp"
#include "Interfaces/Properties.hpp"
#include "DataStructures/PropertyDictionary.hpp"
#include "Promotion.hpp"
#include "PromotionRegistry.hpp"
#include "Proxy.hpp"
#include "Signal.hpp"

// Member templates of the sequence type that return the classes above.
#include "impl/Enumerable-Materialisers-impl.hpp"
