#pragma once
// The five error domains of the collections library, shared by every library of the
// system, and non_error for steps whose failure is impossible.

#include <array>
#include <utility>

#include "Error.hpp"
#include "Log.hpp"

namespace Quorvale {

namespace detail {

struct SequenceErrorTag {
    enum class Code { NO_ELEMENTS = 0, MULTIPLE_ELEMENTS = 1, INVALID_TYPE = 2, TOO_FEW_ELEMENTS = 3 };
    static constexpr std::string_view domain = "quorvale-sequence-error-quark";
    static constexpr std::string_view type_name = "QuorvaleSequenceError";
    static constexpr std::array<ErrorCodeInfo, 4> codes{{
        {0, "QUORVALE_SEQUENCE_ERROR_NO_ELEMENTS", "no-elements"},
        {1, "QUORVALE_SEQUENCE_ERROR_MULTIPLE_ELEMENTS", "multiple-elements"},
        {2, "QUORVALE_SEQUENCE_ERROR_INVALID_TYPE", "invalid-type"},
        {3, "QUORVALE_SEQUENCE_ERROR_TOO_FEW_ELEMENTS", "too-few-elements"},
    }};
};

struct IndexErrorTag {
    enum class Code {
        INDEX_EXCEEDS_UPPER_BOUNDS = 0,
        INDEX_EXCEEDS_LOWER_BOUNDS = 1,
        KEY_NOT_FOUND = 2,
        KEY_EXISTS = 3
    };
    static constexpr std::string_view domain = "quorvale-index-error-quark";
    static constexpr std::string_view type_name = "QuorvaleIndexError";
    static constexpr std::array<ErrorCodeInfo, 4> codes{{
        {0, "QUORVALE_INDEX_ERROR_INDEX_EXCEEDS_UPPER_BOUNDS", "index-exceeds-upper-bounds"},
        {1, "QUORVALE_INDEX_ERROR_INDEX_EXCEEDS_LOWER_BOUNDS", "index-exceeds-lower-bounds"},
        {2, "QUORVALE_INDEX_ERROR_KEY_NOT_FOUND", "key-not-found"},
        {3, "QUORVALE_INDEX_ERROR_KEY_EXISTS", "key-exists"},
    }};
};

struct PromotionErrorTag {
    enum class Code { INVALID_PROMOTION_TYPE = 0, INCOMPATIBLE_ELEMENT_TYPE = 1 };
    static constexpr std::string_view domain = "quorvale-promotion-error-quark";
    static constexpr std::string_view type_name = "QuorvalePromotionError";
    static constexpr std::array<ErrorCodeInfo, 2> codes{{
        {0, "QUORVALE_PROMOTION_ERROR_INVALID_PROMOTION_TYPE", "invalid-promotion-type"},
        {1, "QUORVALE_PROMOTION_ERROR_INCOMPATIBLE_ELEMENT_TYPE", "incompatible-element-type"},
    }};
};

struct ElementErrorTag {
    enum class Code { INVALID_CONVERSION = 0 };
    static constexpr std::string_view domain = "quorvale-element-error-quark";
    static constexpr std::string_view type_name = "QuorvaleElementError";
    static constexpr std::array<ErrorCodeInfo, 1> codes{{
        {0, "QUORVALE_ELEMENT_ERROR_INVALID_CONVERSION", "invalid-conversion"},
    }};
};

struct ByteCompositionReadErrorTag {
    enum class Code { EMPTY_READ = 0, BUFFER_OVERFLOW = 1 };
    static constexpr std::string_view domain = "quorvale-byte-composition-read-error-quark";
    static constexpr std::string_view type_name = "QuorvaleByteCompositionReadError";
    static constexpr std::array<ErrorCodeInfo, 2> codes{{
        {0, "QUORVALE_BYTE_COMPOSITION_READ_ERROR_EMPTY_READ", "empty-read"},
        {1, "QUORVALE_BYTE_COMPOSITION_READ_ERROR_BUFFER_OVERFLOW", "buffer-overflow"},
    }};
};

} // namespace detail

// Element access on sequences and queues.
using SequenceError = DomainError<detail::SequenceErrorTag>;
// Positions and keys of collections.
using IndexError = DomainError<detail::IndexErrorTag>;
// Typed views.
using PromotionError = DomainError<detail::PromotionErrorTag>;
// Dynamic element conversion.
using ElementError = DomainError<detail::ElementErrorTag>;
// Reads of a byte composition.
using ByteCompositionReadError = DomainError<detail::ByteCompositionReadErrorTag>;

// Runs a step whose failure is a broken invariant: an Error it throws ends the process
// with the error's message, domain and code.
template <class F> decltype(auto) non_error(F&& step)
{
    try {
        return std::forward<F>(step)();
    } catch (const Error& error) {
        detail::fatal_error("Errors:9", error);
    }
}

} // namespace Quorvale
