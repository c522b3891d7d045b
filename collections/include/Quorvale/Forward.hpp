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
template <class T> class Queue;

namespace Modifiers {
} // namespace Modifiers

namespace DataStructures {
template <class T> class Fifo;
template <class T> class Lifo;
template <class T> class PriorityQueue;
} // namespace DataStructures

namespace Generators {
class Range;
class Directory;
template <class T> class Empty;
template <class T> class Function;
template <class T> class Deferred;
template <class T> class GeneratorResult;
enum class GeneratorResultType;
} // namespace Generators

namespace Wrappers {
} // namespace Wrappers

} // namespace Quorvale
