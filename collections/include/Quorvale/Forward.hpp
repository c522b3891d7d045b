#pragma once
// Declarations of every class template of libquorvale-1, so that headers can name one
// another's classes before they are complete. Default template arguments live here.

namespace Quorvale {

class Object;
class Type;
class Error;
class EnumerableInfo;
enum class EnumerableCategory;

template <class T> class Tracker;
template <class T> class TrackerIterator;
template <class T> class Enumerable;

template <class TFirst, class TSecond> class Pair;
template <class TKey, class TValue> class KeyValuePair;
template <class TKey> class KeyCountPair;
template <class T> struct PositionItemPair;
template <class TOrigin, class TResult> struct SelectionContext;
template <class T> class Attempt;
template <class T> class Proxy;
template <class TKey, class TItems> class Grouping;
template <class T> class AddressableTracker;

template <class T> class Lot;
template <class T> class ImmutableLot;
template <class T> class ReadOnlyCollection;
template <class T> class Collection;
template <class T> class ReadOnlyAddressable;
template <class T> class Addressable;
template <class T> class AddressableCollection;
template <class TKey, class TValue> class ReadOnlyAssociative;
template <class TKey, class TValue> class Associative;
template <class T> class ReadOnlySet;
template <class T> class Set;
template <class TKey, class TValue> class ReadOnlyCategoryIndex;
template <class TKey, class TValue> class CategoryIndex;
class Element;
class ElementTarget;
template <class T> class NativeElement;
class NullElement;
class Properties;

namespace Modifiers {
template <class T> class Sealed;
} // namespace Modifiers

namespace DataStructures {
template <class T> class Vector;
template <class T> class Series;
template <class T> class HashSet;
template <class TKey, class TValue> class Dictionary;
class PropertyDictionary;
template <class TKey, class TValue> class Catalogue;
} // namespace DataStructures

namespace Generators {
} // namespace Generators

namespace Wrappers {
} // namespace Wrappers

} // namespace Quorvale
