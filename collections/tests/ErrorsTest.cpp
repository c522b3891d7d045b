/*
 * Tests the error domain classes: each error carries a domain string, a numeric code and a
 * message, and each domain is its own type. The tests also check IndexError's table of codes and
 * nicks, and that non_error passes a value through but ends the process when its step throws. The
 * local expect_error throws an error of type E and catches it as the base Error, so the base
 * accessors and the typed code are both checked.
 */
#include <gtest/gtest.h>

#include <Quorvale/Quorvale.hpp>

using namespace Quorvale;

namespace {

// The caller gives the domain string and the numeric value that the enum code must have, for
// example TOO_FEW_ELEMENTS with 3.
template <class E> void expect_error(typename E::Code code, const std::string& domain, int value)
{
    try {
        throw E(code, "what went wrong");
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), domain);
        EXPECT_EQ(error.code(), value);
        EXPECT_EQ(error.message(), "what went wrong");
        EXPECT_STREQ(error.what(), "what went wrong");
        // ASSERT stops the check here on failure, so the reference dynamic_cast on the next line
        // cannot throw bad_cast.
        ASSERT_NE(dynamic_cast<const E*>(&error), nullptr);
        EXPECT_EQ(dynamic_cast<const E&>(error).error_code(), code);
    }
}

} // namespace

TEST(Errors, EachDomainCarriesItsDomainCodeAndMessage)
{
    expect_error<SequenceError>(SequenceError::Code::TOO_FEW_ELEMENTS, "quorvale-sequence-error-quark", 3);
    expect_error<IndexError>(IndexError::Code::KEY_EXISTS, "quorvale-index-error-quark", 3);
    expect_error<PromotionError>(PromotionError::Code::INCOMPATIBLE_ELEMENT_TYPE, "quorvale-promotion-error-quark",
                                 1);
    expect_error<ElementError>(ElementError::Code::INVALID_CONVERSION, "quorvale-element-error-quark", 0);
    expect_error<ByteCompositionReadError>(ByteCompositionReadError::Code::BUFFER_OVERFLOW,
                                           "quorvale-byte-composition-read-error-quark", 1);
}

TEST(Errors, DomainsAreDistinctTypes)
{
    EXPECT_THROW(throw IndexError(IndexError::Code::KEY_NOT_FOUND, ""), IndexError);
    bool caught_as_sequence_error = false;
    try {
        throw IndexError(IndexError::Code::KEY_NOT_FOUND, "");
    } catch (const SequenceError&) {
        // An IndexError must skip this handler and fall through to the one for Error.
        caught_as_sequence_error = true;
    } catch (const Error&) {
    }
    EXPECT_FALSE(caught_as_sequence_error);
}

TEST(Errors, IndexErrorListsItsFourCodesWithTheirNicks)
{
    const auto& codes = IndexError::codes();
    ASSERT_EQ(codes.size(), 4u);
    // Nicks are listed in code order, and each code's value equals its position.
    const char* nicks[] = {"index-exceeds-upper-bounds", "index-exceeds-lower-bounds", "key-not-found", "key-exists"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(codes[i].value, i);
        EXPECT_EQ(codes[i].nick, nicks[i]);
    }
    EXPECT_EQ(IndexError::type_name(), "QuorvaleIndexError");
}

TEST(Errors, NonErrorReturnsWhatTheStepGives)
{
    // On success non_error returns whatever the step returns.
    EXPECT_EQ(non_error([] { return 42; }), 42);
}

TEST(ErrorsDeathTest, NonErrorEndsTheProcessOnAFailure)
{
    // The death message must contain the error's message followed by its domain and numeric code
    // in parentheses.
    EXPECT_DEATH(non_error([]() -> int { throw ElementError(ElementError::Code::INVALID_CONVERSION, "no way"); }),
                 "Errors:9: .*no way \\(quorvale-element-error-quark, 0\\)");
}
