#pragma once
// The element types for which libquorvale-1 compiles its sequence classes once.
//
// Enumerable.hpp declares Enumerable<T> for these types extern, and the umbrella header
// does the same for the classes of QUORVALE_COMMON_CLASSES once they are complete: a
// program that uses Vector<int> then links to the library's copy instead of compiling
// every virtual operation (and every operator and structure those create) again in each
// of its files. Other element types are compiled where they are used, as any template.

#include <string>

#define QUORVALE_EXTERN_FOR_COMMON_ELEMENTS(Template)                                                             \
    extern template class Template<bool>;                                                                        \
    extern template class Template<char>;                                                                        \
    extern template class Template<unsigned char>;                                                               \
    extern template class Template<int>;                                                                         \
    extern template class Template<unsigned int>;                                                                \
    extern template class Template<long>;                                                                        \
    extern template class Template<unsigned long>;                                                               \
    extern template class Template<double>;                                                                      \
    extern template class Template<std::string>;

// The classes, besides Enumerable, compiled in the library for every common element type.
#define QUORVALE_COMMON_CLASSES(X)                                                                                \
    X(Proxy)                                                                                                     \
    X(Lot)                                                                                                       \
    X(ImmutableLot)                                                                                              \
    X(ReadOnlyCollection)                                                                                        \
    X(Collection)                                                                                                \
    X(ReadOnlyAddressable)                                                                                       \
    X(Addressable)                                                                                               \
    X(AddressableCollection)                                                                                     \
    X(ReadOnlySet)                                                                                               \
    X(Set)                                                                                                       \
    X(Queue)                                                                                                     \
    X(DataStructures::Vector)                                                                                    \
    X(DataStructures::Series)                                                                                    \
    X(DataStructures::HashSet)                                                                                   \
    X(DataStructures::Buffer)                                                                                    \
    X(DataStructures::ImmutableBuffer)                                                                           \
    X(DataStructures::RingBuffer)                                                                                \
    X(DataStructures::Fifo)                                                                                      \
    X(DataStructures::Lifo)                                                                                      \
    X(DataStructures::PriorityQueue)                                                                             \
    X(DataStructures::SortedVector)                                                                              \
    X(DataStructures::SortedSeries)                                                                              \
    X(Wrappers::Array)                                                                                           \
    X(Wrappers::GenericArray)
