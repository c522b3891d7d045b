/*
 * Writes integers of each width into addressable bytes in a chosen byte order, either one value or
 * a whole sequence of values at consecutive positions. Each value goes through set_integer, which
 * converts it to the requested order, copies it into a byte array and stores the bytes one set
 * call at a time. The macro generates the public setters from the two templates.
 */
#include <cstring>

#include "Quorvale/Quorvale.hpp"

namespace Quorvale {

template <class V> void AddressableBytes::set_integer(uint32_t index, V value, Endianness endianness)
{
    // bytes[0] is stored at index, bytes[1] at index + 1, and so on; an int32_t written at index 8
    // fills positions 8 to 11.
    uint8_t bytes[sizeof(V)];
    const V stored = detail::to_byte_order(value, endianness);
    std::memcpy(bytes, &stored, sizeof(V));
    // Bytes written before a position out of range stay written.
    try {
        for (uint32_t i = 0; i < sizeof(V); ++i)
            set(index + i, bytes[i]);
    } catch (const IndexError&) {
        // An index error is passed on unchanged, without logging.
        throw;
    } catch (const Error& error) {
        // As the readers do: logged as uncaught, and passed on rather than taken for a write.
        detail::uncaught_error(error);
        throw;
    }
}

template <class V>
void AddressableBytes::set_all_integers(const char* function, uint32_t index,
                                        const std::shared_ptr<Enumerable<V>>& values, Endianness endianness,
                                        void (AddressableBytes::*write)(uint32_t, V, Endianness))
{
    // A null sequence is logged by detail::require, and nothing is written.
    if (!detail::require(values != nullptr, function, "values != NULL"))
        return;
    uint32_t position = index;
    // Each value is written through the public setter, and the position moves on by the value's
    // width: three uint16_t values from index 4 land at 4, 6 and 8. An exception from one write
    // ends the iteration.
    values->iterate([&](const V& value) {
        (this->*write)(position, value, endianness);
        position += sizeof(V);
    });
}

// The member pointer passed to set_all_integers is the matching single-value setter, so each value
// in a sequence follows the same path as one value written alone.
#define QUORVALE_BYTE_SETTERS(NAME, V)                                                                    \
    void AddressableBytes::set_##NAME(uint32_t index, V value, Endianness endianness)                      \
    {                                                                                                      \
        set_integer<V>(index, value, endianness);                                                          \
    }                                                                                                      \
    void AddressableBytes::set_all_##NAME(uint32_t index, const std::shared_ptr<Enumerable<V>>& values,    \
                                          Endianness endianness)                                           \
    {                                                                                                      \
        set_all_integers<V>("Quorvale::AddressableBytes::set_all_" #NAME, index, values, endianness,       \
                            &AddressableBytes::set_##NAME);                                                \
    }

QUORVALE_BYTE_SETTERS(int64, int64_t)
QUORVALE_BYTE_SETTERS(uint64, uint64_t)
QUORVALE_BYTE_SETTERS(int32, int32_t)
QUORVALE_BYTE_SETTERS(uint32, uint32_t)
QUORVALE_BYTE_SETTERS(int16, int16_t)
QUORVALE_BYTE_SETTERS(uint16, uint16_t)
QUORVALE_BYTE_SETTERS(int8, int8_t)
QUORVALE_BYTE_SETTERS(uint8, uint8_t)

#undef QUORVALE_BYTE_SETTERS

} // namespace Quorvale
