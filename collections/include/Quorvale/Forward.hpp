/*
 * Lets a header name these classes through pointers, references and smart pointers without
 * including their definitions; creating, sizing or calling into one still needs its full header.
 * Each parameter list here must match its definition exactly. A default template argument may
 * appear only once, so this is the one place for it and each definition must leave it out.
 */
#pragma once
// Declarations of every class template of libquorvale-1, so that headers can name one
// another's classes before they are complete. Default template arguments live here.

#include <functional>

namespace Quorvale {

class Object;
class Type;
class Error;
class EnumerableInfo;
// An enum class declared without a base has int as its underlying type, so this opaque declaration
// stays valid only while the definition also has int as its base.
enum class EnumerableCategory;

// With only this declaration, a header can declare a std::unique_ptr to Tracker, which is what
// get_tracker returns, but destroying one needs the complete class.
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
template <class T> class Queue;

template <class T> class OrderConfiguration;
template <class T> class ThenOrderConfiguration;
template <class T> class GenericComparitor;
template <class T, class TKey> class Comparitor;
class Element;
class ElementTarget;
template <class T> class NativeElement;
class NullElement;
class Properties;
class Elements;
class ElementSeries;
class ElementsView;
template <class T> class Attempts;
class DebugPrinter;
template <class T> class TraceEnumerable;
template <class T> class Partition;

namespace Modifiers {
template <class T> class Sealed;
template <class T> class Cache;
template <class T, class TKey> class GroupSequential;
template <class TIn, class TOut, class F> class Transform;
// Because of this default, Filter<T> alone means a filter that holds a std::function taking a
// const T& and returning bool. That is why <functional> is included here.
template <class T, class F = std::function<bool(const T&)>> class Filter; // F: a predicate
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
template <class TIn, class TOut> class ParallelTransform;
// Declared as their own class templates in Modifiers, these trackers are not nested in the
// modifiers they serve and can be named apart from them.
template <class TIn, class TOut> class ParallelTransformTracker;
template <class T> class ParallelFilter;
template <class T> class ParallelFilterTracker;
template <class T> class Chunk;
template <class T> class Window;
template <class T> class Cycle;
template <class T, class TOut> class Fork;
template <class T> class Interleave;
template <class T, class TProp> class Unique;
template <class T, class TKey> class Union;
template <class T, class TKey> class Intersect;
template <class T, class TKey> class Difference;
template <class T, class TKey> class SymmetricDifference;
} // namespace Modifiers

namespace DataStructures {
template <class T> class Vector;
template <class T> class Series;
template <class T> class HashSet;
template <class TKey, class TValue> class Dictionary;
// PropertyDictionary is a plain class, not a template, so it is named without template arguments.
class PropertyDictionary;
template <class TKey, class TValue> class Catalogue;
template <class T> class SortedSeries;
template <class T> class Fifo;
template <class T> class Lifo;
template <class T> class PriorityQueue;
template <class T> class Buffer;
template <class T> class ImmutableBuffer;
template <class T> class RingBuffer;
template <class T> class SortedVector;
} // namespace DataStructures

namespace Generators {
class Range;
class Directory;
// Deferred builds a temporary Empty<T> and calls its get_tracker, which needs the complete class.
// For that reason it includes Empty.hpp instead of relying on this line.
template <class T> class Empty;
template <class T> class Function;
template <class T> class Deferred;
template <class T> class GeneratorResult;
// The definition of GeneratorResultType also gives no base, so both declarations have int as the
// underlying type and agree.
enum class GeneratorResultType;
} // namespace Generators

namespace Wrappers {
template <class T> class Array;
template <class T> class GenericArray;
} // namespace Wrappers

// Binary data.
enum class Endianness;
class BinaryData;
class BinaryDataPromotionImplementation;
class ReadOnlyAddressableBytes;
class AddressableBytes;
template <class T> class Composition;
class ByteComposition;
namespace DataStructures {
// Reopening DataStructures puts ByteBuffer beside the other containers, so its full name is
// Quorvale::DataStructures::ByteBuffer.
class ByteBuffer;
} // namespace DataStructures

// Mapping objects and values to and from elements.
class PropertyGroups;
namespace Mapping {
template <class TNative, class TElement> class Mapper;
template <class T> class PropertyMapping;
template <class T> class PropertyMapper;
template <class T> class PropertyMapperBuilder;
template <class T> class PropertyMappingBuilder;
template <class TNative, class TElement> class ValueMapping;
template <class TNative, class TElement> class ValueMapper;
template <class TNative, class TElement> class ValueMapperBuilder;
} // namespace Mapping

// Numeric views.
template <class TSelf, class T> class Numbers;
class SignedNativeIntegers;
class UnsignedNativeIntegers;
class Signed8BitIntegers;
class Unsigned8BitIntegers;
class Signed16BitIntegers;
class Unsigned16BitIntegers;
class Signed32BitIntegers;
class Unsigned32BitIntegers;
class Signed64BitIntegers;
class Unsigned64BitIntegers;
class Doubles;
class Floats;

} // namespace Quorvale
