#include "detail/TextCheck.hpp"

#include <json-glib/json-glib.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include <Quorvale/Error.hpp>

#include "detail/Nesting.hpp"

namespace Quorvale::Json::detail {

namespace {

// The magnitude of the most negative 64-bit integer; one more than the largest.
constexpr uint64_t most_negative = uint64_t{1} << 63;

// Integers longer than this are cut short in messages.
constexpr size_t quoted_length = 40;

// Any character that is not a hex digit gives 16, which is at least every radix check_number uses,
// so its digit loop stops there: 'g' gives 16, and '9' gives 9, which stops an octal or binary
// number.
unsigned digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return 16;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Holds views of the text and the source name, not copies, so both must outlive run(); check_text
// builds and runs it in one expression.
class Scanner {
public:
    Scanner(std::string_view text, std::string_view source) : text_(text), source_(source) {}

    void run()
    {
        const size_t size = text_.size();
        // '[' and '{' count alike, so a ']' closing a '{' still lowers the depth; telling the two
        // apart is left to json-glib.
        unsigned depth = 0;
        // A minus sign is a token of its own: blanks and comments may stand before its number.
        bool negated = false;
        size_t i = 0;
        while (i < size) {
            const char c = text_[i];
            switch (c) {
            case '[':
            case '{':
                // Depth is raised before the test, so the open mark one past max_nesting is the
                // one refused, at its own offset.
                if (++depth > max_nesting)
                    refuse(i, JSON_PARSER_ERROR_PARSE,
                           "arrays and objects nested deeper than " + std::to_string(max_nesting) + " levels");
                // Every token other than a blank or a comment clears the flag, so a minus sign
                // only counts for a number that follows it directly.
                negated = false;
                ++i;
                break;
            case ']':
            case '}':
                // A closing mark that closes nothing is json-glib's error; nothing after it is read.
                if (depth > 0)
                    --depth;
                negated = false;
                ++i;
                break;
            case '"':
                // Both skip helpers start just after the opening quote; each returns the offset
                // past the closing quote, or the text's size if there is none.
                i = skip_double_quoted(i + 1);
                negated = false;
                break;
            case '\'':
                i = skip_single_quoted(i + 1);
                negated = false;
                break;
            case '/':
                if (i + 1 < size && text_[i + 1] == '*') {
                    i = skip_comment(i + 1);
                } else {
                    negated = false;
                    ++i;
                }
                break;
            case '-':
                negated = true;
                ++i;
                break;
            case ' ':
            case '\t':
            case '\n':
            case '\r':
                ++i;
                break;
            default:
                // A letter or other character is stepped over one at a time; only a digit or '$'
                // starts a number.
                if (is_digit(c) || c == '$')
                    i = check_number(i, negated);
                else
                    ++i;
                negated = false;
                break;
            }
        }
    }

private:
    [[noreturn]] void refuse(size_t offset, JsonParserError code, const std::string& what) const
    {
        const std::string_view before = text_.substr(0, offset);
        const size_t line = static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
        const size_t line_start = before.rfind('\n');
        const size_t column = line_start == std::string_view::npos ? offset + 1 : offset - line_start;
        throw Error(g_quark_to_string(JSON_PARSER_ERROR), code,
                    std::string(source_) + ":" + std::to_string(line) + ":" + std::to_string(column) +
                        ": Parse error: " + what);
    }

    // Past the closing quote; escapes are two characters or more, and "\u0000" is refused.
    size_t skip_double_quoted(size_t i) const
    {
        const size_t size = text_.size();
        for (;;) {
            while (i < size && text_[i] != '"' && text_[i] != '\\')
                ++i;
            // An unclosed text runs to the end of the input; reporting it is left to json-glib.
            if (i >= size)
                return size;
            if (text_[i] == '"')
                return i + 1;
            // i < size here, so i + 1 is at most size and compare cannot throw; near the end it
            // compares fewer characters and fails to match.
            if (text_.compare(i + 1, 5, "u0000") == 0)
                refuse(i, JSON_PARSER_ERROR_INVALID_DATA, "a text or member name holds \\u0000, which would cut it short");
            i += 2;
        }
    }

    // Past the closing quote: json-glib reads no escapes between single quotes.
    size_t skip_single_quoted(size_t i) const
    {
        const size_t end = text_.find('\'', i);
        return end == std::string_view::npos ? text_.size() : end + 1;
    }

    // Past the comment whose '*' is at `i`; json-glib ends it at the first "*/" from that
    // '*' on, so "/*/" is a whole comment.
    size_t skip_comment(size_t i) const
    {
        const size_t end = text_.find("*/", i);
        return end == std::string_view::npos ? text_.size() : end + 2;
    }

    // Past a number's digits (a fraction or exponent makes it a double, which json-glib
    // keeps whatever its size); an integer beyond 64 bits is refused.
    size_t check_number(size_t start, bool negated) const
    {
        const size_t size = text_.size();
        size_t i = start;
        unsigned radix = 10;
        if (text_[i] == '$') {
            radix = 16;
            ++i;
        } else if (text_[i] == '0' && i + 1 < size && (text_[i + 1] == 'x' || text_[i + 1] == 'X')) {
            radix = 16;
            i += 2;
        } else if (text_[i] == '0' && i + 1 < size && (text_[i + 1] == 'b' || text_[i + 1] == 'B')) {
            radix = 2;
            i += 2;
        } else {
            size_t end = i;
            while (end < size && is_digit(text_[end]))
                ++end;
            // A '.', 'e' or 'E' right after decimal digits makes the number a double, so no range
            // check is made: "1e400" passes.
            if (end < size && (text_[end] == '.' || text_[end] == 'e' || text_[end] == 'E'))
                return skip_fraction(end);
            // A leading zero makes a decimal integer octal, so "010" gives 8; a following '8' or
            // '9' stops the loop.
            if (text_[i] == '0')
                radix = 8;
        }
        uint64_t magnitude = 0;
        bool beyond = false;
        for (; i < size; ++i) {
            const unsigned digit = digit_value(text_[i]);
            if (digit >= radix)
                break;
            // magnitude * radix + digit stays at or below 2^63 exactly when magnitude <= (2^63 -
            // digit) / radix, so the test never overflows. After the limit is passed the remaining
            // digits are still consumed, which lets the message quote the whole number.
            if (!beyond && magnitude <= (most_negative - digit) / radix)
                magnitude = magnitude * radix + digit;
            else
                beyond = true;
        }
        // A magnitude of exactly 2^63 is the smallest int64 when it is negated:
        // "-9223372036854775808" passes, "9223372036854775808" is refused.
        if (beyond || (magnitude == most_negative && !negated)) {
            // Only the first 40 characters are quoted, with "..." after a longer number; the
            // offset points at the first digit, so the minus sign is added to the message
            // separately.
            std::string number(text_.substr(start, std::min(i - start, quoted_length)));
            if (i - start > quoted_length)
                number += "...";
            refuse(start, JSON_PARSER_ERROR_INVALID_DATA,
                   "the integer " + std::string(negated ? "-" : "") + number + " is outside the 64-bit range");
        }
        return i;
    }

    // Takes digits, dots and e/E with an optional sign in any order; whether the shape is valid is
    // left to json-glib.
    size_t skip_fraction(size_t i) const
    {
        const size_t size = text_.size();
        while (i < size) {
            const char c = text_[i];
            if (is_digit(c) || c == '.') {
                ++i;
            } else if (c == 'e' || c == 'E') {
                ++i;
                if (i < size && (text_[i] == '+' || text_[i] == '-'))
                    ++i;
            } else {
                break;
            }
        }
        return i;
    }

    std::string_view text_;
    std::string_view source_;
};

} // namespace

void check_text(std::string_view text, std::string_view source) { Scanner(text, source).run(); }

} // namespace Quorvale::Json::detail
