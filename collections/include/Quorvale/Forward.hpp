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
class Element;
class ElementTarget;
template <class T> class NativeElement;
class NullElement;

namespace Modifiers {
template <class T> class Sealed;
} // namespace Modifiers

namespace DataStructures {
} // namespace DataStructures

namespace Generators {
} // namespace Generators

namespace Wrappers {
} // namespace Wrappers

} // namespace Quorvale
