#include "detail/TextWriter.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <Quorvale/Errors.hpp>

#include "detail/Nesting.hpp"
#include "detail/Quoting.hpp"

namespace Quorvale::Json::detail {

namespace {

[[noreturn]] void refuse(const std::string& message)
{
    throw ElementError(ElementError::Code::INVALID_CONVERSION, message);
}

// json-glib's generator recurses once per level, ends a double written in exponent form
// with ".0" (1e+17.0, which no reader takes), writes NaN as nan.0 and leaves \x1f
// unescaped; this writer keeps its layout and writes valid JSON or nothing.
class Writer {
public:
    explicit Writer(bool pretty) : pretty_(pretty), out_(g_string_new(nullptr)) {}

    std::string write(JsonNode* root)
    {
        begin(root, nullptr);
        while (!open_.empty()) {
            Open& top = open_.back();
            const char* name = nullptr;
            JsonNode* child = nullptr;
            if (top.array) {
                if (top.position < top.length)
                    child = json_array_get_element(top.array, top.position);
            } else if (!json_object_iter_next_ordered(&top.members, &name, &child)) {
                child = nullptr;
            }
            if (!child) {
                end(top);
                open_.pop_back();
                continue;
            }
            if (top.position++ > 0)
                put(',');
            if (pretty_)
                put('\n');
            begin(child, name);
        }
        return std::string(out_->str, out_->len);
    }

private:
    // An array or object being written, with its next member.
    struct Open {
        ::JsonArray* array = nullptr;
        guint length = 0;
        JsonObjectIter members;
        guint position = 0;
    };

    void indent(size_t level)
    {
        if (pretty_)
            for (size_t i = 0; i < level * 2; ++i)
                put(' ');
    }

    // Writes the node's indentation and name, then the node itself or the opening of its
    // members, which the loop writes after it.
    void begin(JsonNode* node, const char* name)
    {
        indent(open_.size());
        if (name) {
            text(name, "The member name");
            put(pretty_ ? " : " : ":");
        }
        switch (json_node_get_node_type(node)) {
        case JSON_NODE_ARRAY:
            open('[');
            open_.back().array = json_node_get_array(node);
            open_.back().length = json_array_get_length(open_.back().array);
            return;
        case JSON_NODE_OBJECT:
            open('{');
            json_object_iter_init_ordered(&open_.back().members, json_node_get_object(node));
            return;
        case JSON_NODE_VALUE:
            value(node);
            return;
        case JSON_NODE_NULL:
            put("null");
            return;
        }
    }

    void open(char mark)
    {
        if (open_.size() >= max_nesting)
            refuse("The JSON value nests arrays and objects deeper than " + std::to_string(max_nesting) + " levels.");
        put(mark);
        open_.emplace_back();
    }

    // An empty array is "[]" at every level; an empty object, indented, holds its
    // indentation ("{  }" one level down), as json-glib writes them.
    void end(const Open& closed)
    {
        const size_t level = open_.size() - 1;
        if (closed.position > 0 && pretty_) {
            put('\n');
            indent(level);
        } else if (closed.position == 0 && !closed.array) {
            indent(level);
        }
        put(closed.array ? ']' : '}');
    }

    void value(JsonNode* node)
    {
        const GType held = json_node_get_value_type(node);
        if (held == G_TYPE_INT64) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, json_node_get_int(node)).ptr;
            put(digits, end);
        } else if (held == G_TYPE_DOUBLE) {
            number(json_node_get_double(node));
        } else if (held == G_TYPE_BOOLEAN) {
            put(json_node_get_boolean(node) ? "true" : "false");
        } else if (held == G_TYPE_STRING) {
            text(json_node_get_string(node), "The text");
        } else {
            put("null");
        }
    }

    // Enough digits to read back the same double; ".0" keeps an integral one a double.
    void number(double value)
    {
        if (!std::isfinite(value))
            refuse(std::string("The number ") + (std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf") +
                   " has no JSON form.");
        char digits[G_ASCII_DTOSTR_BUF_SIZE];
        g_ascii_dtostr(digits, sizeof digits, value);
        put(digits);
        if (!std::strpbrk(digits, ".e"))
            put(".0");
    }

    // The text quoted, with the escapes json-glib writes: \" \\ \b \t \n \f \r, and \u00XX
    // for the other control characters and DEL.
    void text(const char* text, const char* what)
    {
        if (!g_utf8_validate(text, -1, nullptr))
            refuse(std::string(what) + " " + quoted(text) + " is not UTF-8, so it has no JSON form.");
        put('"');
        const char* run = text;
        for (const char* at = text; *at; ++at) {
            const auto byte = static_cast<unsigned char>(*at);
            if (byte >= 0x20 && byte != '"' && byte != '\\' && byte != 0x7f)
                continue;
            put(run, at);
            run = at + 1;
            switch (byte) {
            case '"':
                put("\\\"");
                break;
            case '\\':
                put("\\\\");
                break;
            case '\b':
                put("\\b");
                break;
            case '\t':
                put("\\t");
                break;
            case '\n':
                put("\\n");
                break;
            case '\f':
                put("\\f");
                break;
            case '\r':
                put("\\r");
                break;
            default: {
                char escape[7];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                put(escape);
            }
            }
        }
        put(run);
        put('"');
    }

    void put(char c) { g_string_append_c(out_.get(), c); }
    void put(const char* text) { g_string_append(out_.get(), text); }
    void put(const char* text, const char* end) { g_string_append_len(out_.get(), text, end - text); }

    struct Free {
        void operator()(GString* text) const noexcept { g_string_free(text, TRUE); }
    };

    bool pretty_;
    // A GString, as json-glib's generator writes to: it grows in place where std::string
    // would copy itself, which on a large text costs as much as writing it.
    std::unique_ptr<GString, Free> out_;
    std::vector<Open> open_;
};

} // namespace

std::string to_text(JsonNode* root, bool pretty) { return Writer(pretty).write(root); }

} // namespace Quorvale::Json::detail
