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

template <class T> class OrderConfiguration;
template <class T> class ThenOrderConfiguration;
template <class T> class GenericComparitor;
template <class T, class TKey> class Comparitor;

namespace Modifiers {
template <class TIn, class TOut, class F> class Transform;
template <class T> class Filter;
template <class TIn, class TOut> class FilterTransform;
template <class T> class From;
template <class T> class Until;
template <class T> class Position;
template <class T> class Concat;
template <class T> class Reverse;
template <class T> class Padding;
template <class TIn, class TOut> class Scanner;
template <class T> class Skip;
template <class T> class Take;
template <class T> class SkipLast;
template <class T> class TakeLast;
template <class T> class MergeQuery;
template <class TFirst, class TSecond, class TOut> class Zip;
template <class T> class Sort;
template <class T, class TKey> class Order;
} // namespace Modifiers

namespace DataStructures {
template <class T> class SortedSeries;
} // namespace DataStructures

namespace Generators {
} // namespace Generators

namespace Wrappers {
} // namespace Wrappers

} // namespace Quorvale
