#include "HtmlWriter.hpp"

#include <array>
#include <compare>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/parserInternals.h>

#include "Utf8.hpp"

namespace Harrowick::detail {

namespace {

// Thrown on meeting what only libxml2 writes as it should.
struct Unsupported {};

const char* text(const xmlChar* string) { return reinterpret_cast<const char*>(string); }

// Whether `name` equals `lower` without regard to ASCII case, as xmlStrcasecmp compares.
bool is_named(const xmlChar* name, std::string_view lower)
{
    if (!name)
        return false;
    size_t i = 0;
    for (; name[i]; ++i) {
        auto c = static_cast<char>(name[i]);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (i == lower.size() || c != lower[i])
            return false;
    }
    return i == lower.size();
}

// Bytes that text and attribute values keep as they are: printable ASCII other than the
// three that become entities, tab, line feed and carriage return.
constexpr std::array<bool, 256> plain_bytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<size_t>(c)] = c != '<' && c != '>' && c != '&';
    plain['\t'] = plain['\n'] = plain['\r'] = true;
    return plain;
}();

// An element name of up to 16 characters in lower case, packed for comparison.
struct NameKey {
    uint64_t high = 0;
    uint64_t low = 0;
    auto operator<=>(const NameKey&) const = default;
};

// The key of `name` without regard to case, as htmlTagLookup compares; nothing for a
// name too long to be one of libxml2's elements.
std::optional<NameKey> key_of(const xmlChar* name)
{
    NameKey key;
    for (size_t i = 0; name[i]; ++i) {
        if (i == 16)
            return std::nullopt;
        auto c = static_cast<uint64_t>(name[i]);
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        (i < 8 ? key.high : key.low) |= c << (8 * (7 - i % 8));
    }
    return key;
}

// libxml2's answers for a set of names, asked once: its lookups scan whole tables
// comparing without regard to case.
template <class T> class NameTable {
public:
    template <class Ask> NameTable(std::initializer_list<const char*> names, Ask ask)
    {
        for (const char* name : names) {
            const NameKey key = *key_of(BAD_CAST name);
            size_t slot = slot_of(key);
            while (slots_[slot].used)
                slot = (slot + 1) % slots_.size();
            slots_[slot] = {key, ask(BAD_CAST name), true};
        }
    }

    // The answer for `key`, or null when the name is not in the table.
    const T* find(const NameKey& key) const
    {
        for (size_t slot = slot_of(key); slots_[slot].used; slot = (slot + 1) % slots_.size())
            if (slots_[slot].key == key)
                return &slots_[slot].value;
        return nullptr;
    }

private:
    struct Slot {
        NameKey key;
        T value{};
        bool used = false;
    };
    static size_t slot_of(const NameKey& key)
    {
        return static_cast<size_t>(((key.high ^ (key.low * 31)) * 0x9E3779B97F4A7C15ull) >> 56);
    }
    std::array<Slot, 256> slots_{};
};

const NameTable<const htmlElemDesc*>& html_elements()
{
    static const NameTable<const htmlElemDesc*> table(
        {"a", "abbr", "acronym", "address", "applet", "area", "b", "base", "basefont", "bdo", "big", "blockquote",
         "body", "br", "button", "caption", "center", "cite", "code", "col", "colgroup", "dd", "del", "dfn", "dir",
         "div", "dl", "dt", "em", "embed", "fieldset", "font", "form", "frame", "frameset", "h1", "h2", "h3", "h4",
         "h5", "h6", "head", "hr", "html", "i", "iframe", "img", "input", "ins", "isindex", "kbd", "label",
         "legend", "li", "link", "map", "menu", "meta", "noframes", "noscript", "object", "ol", "optgroup",
         "option", "p", "param", "pre", "q", "s", "samp", "script", "select", "small", "span", "strike", "strong",
         "style", "sub", "sup", "table", "tbody", "td", "textarea", "tfoot", "th", "thead", "title", "tr", "tt",
         "u", "ul", "var", "main", "nav", "section", "header", "footer", "article", "aside", "figure", "svg",
         "template", "time"},
        [](const xmlChar* name) { return htmlTagLookup(name); });
    return table;
}

const NameTable<bool>& attribute_names()
{
    static const NameTable<bool> table(
        {"checked", "compact", "declare", "defer", "disabled", "ismap", "multiple", "nohref", "noresize",
         "noshade", "nowrap", "readonly", "selected", "hidden", "async", "autofocus", "required", "id", "class",
         "style", "title", "href", "src", "action", "name", "type", "value", "rel", "content", "charset", "lang",
         "alt", "width", "height", "method", "for", "target", "placeholder", "role", "tabindex", "colspan",
         "rowspan", "onclick", "hx-get", "hx-post", "hx-target", "hx-swap", "hx-swap-oob", "hx-trigger",
         "velt-global", "aria-label", "http-equiv", "media", "data-id"},
        [](const xmlChar* name) { return htmlIsBooleanAttr(name) != 0; });
    return table;
}

// libxml2's entity for a code point, remembered per thread in a few slots: its lookup
// scans the whole table for a character that has none, and a page repeats few of them.
const htmlEntityDesc* entity_for(unsigned code_point)
{
    struct Slot {
        unsigned code_point = 0; // 0: empty, as no code point below 0x80 is asked for
        const htmlEntityDesc* entity = nullptr;
    };
    thread_local std::array<Slot, 64> slots{};
    Slot& slot = slots[code_point % slots.size()];
    if (slot.code_point != code_point)
        slot = {code_point, htmlEntityValueLookup(code_point)};
    return slot.entity;
}

bool is_blank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool is_uri_safe(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || std::strchr("-_.!~*'()@/:=?;#%&,+<>", c) != nullptr;
}

// What xmlURIEscapeStr gives with the characters the HTML serialiser keeps.
std::string escape_uri(std::string_view value)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(value.size());
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != 0 && is_uri_safe(byte)) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0xF];
        }
    }
    return escaped;
}

class Writer {
public:
    explicit Writer(xmlDoc* doc) : doc_(doc) { out_.reserve(4096); }

    std::string document()
    {
        auto* root = reinterpret_cast<xmlNode*>(doc_);
        xmlNode* cur = root;
        xmlNode* parent = root->parent;
        for (;;) {
            if (cur == root) {
                if (doc_->intSubset)
                    doctype(*doc_->intSubset);
                if (!cur->children) {
                    out_ += '\n';
                } else if (cur->parent == parent) {
                    parent = cur;
                    cur = cur->children;
                    continue;
                }
            } else if (cur->type == XML_ELEMENT_NODE) {
                if (cur->parent != parent)
                    throw Unsupported{};
                if (open(cur, parent)) {
                    parent = cur;
                    cur = cur->children;
                    continue;
                }
            } else {
                leaf(cur, parent);
            }

            for (;;) {
                if (cur == root)
                    return std::move(out_);
                if (cur->next) {
                    cur = cur->next;
                    break;
                }
                cur = parent;
                parent = cur->parent;
                if (cur == root)
                    out_ += '\n';
                else
                    close(cur, parent);
            }
        }
    }

private:
    // libxml2's description of the element (htmlTagLookup); names outside the table are
    // asked once per document.
    const htmlElemDesc* element_info(const xmlChar* name)
    {
        if (auto key = key_of(name))
            if (auto* info = html_elements().find(*key))
                return *info;
        auto [entry, added] = other_elements_.try_emplace(text(name), nullptr);
        if (added)
            entry->second = htmlTagLookup(name);
        return entry->second;
    }

    // Whether libxml2 writes the attribute without its value (htmlIsBooleanAttr).
    bool is_boolean(const xmlChar* name)
    {
        if (auto key = key_of(name))
            if (auto* boolean = attribute_names().find(*key))
                return *boolean;
        auto [entry, added] = other_attributes_.try_emplace(text(name), false);
        if (added)
            entry->second = htmlIsBooleanAttr(name) != 0;
        return entry->second;
    }

    static bool is_text_like(const xmlNode* node)
    {
        return node->type == XML_TEXT_NODE || node->type == XML_ENTITY_REF_NODE;
    }

    // Block elements put a line break around their children and after themselves where
    // no text follows, except inside elements whose name begins with "p" (p, pre, param).
    static bool breaks_after(const htmlElemDesc* info, const xmlNode* node, const xmlNode* parent)
    {
        return info && !info->isinline && node->next && !is_text_like(node->next) && parent && parent->name
               && parent->name[0] != 'p';
    }
    static bool breaks_inside(const htmlElemDesc* info, const xmlNode* node, const xmlNode* edge)
    {
        return info && !info->isinline && !is_text_like(edge) && node->children != node->last && node->name
               && node->name[0] != 'p';
    }

    void doctype(const xmlDtd& dtd)
    {
        out_ += "<!DOCTYPE ";
        if (dtd.name)
            encoded(text(dtd.name));
        if (dtd.ExternalID) {
            out_ += " PUBLIC ";
            quoted(text(dtd.ExternalID));
            if (dtd.SystemID) {
                out_ += ' ';
                quoted(text(dtd.SystemID));
            }
        } else if (dtd.SystemID && !xmlStrEqual(dtd.SystemID, BAD_CAST "about:legacy-compat")) {
            out_ += " SYSTEM ";
            quoted(text(dtd.SystemID));
        }
        out_ += ">\n";
    }

    // Writes the start tag; true when the children are to be written next.
    bool open(xmlNode* element, const xmlNode* parent)
    {
        if (element->ns || element->nsDef)
            throw Unsupported{};
        const htmlElemDesc* info = element_info(element->name);
        out_ += '<';
        encoded(text(element->name));
        for (xmlAttr* attribute = element->properties; attribute; attribute = attribute->next)
            write_attribute(*attribute, *element);
        if (info && info->empty) {
            out_ += '>';
        } else if (!element->children) {
            if (info && info->saveEndTag && std::strcmp(info->name, "html") != 0 && std::strcmp(info->name, "body") != 0) {
                out_ += '>';
            } else {
                out_ += "></";
                encoded(text(element->name));
                out_ += '>';
            }
        } else {
            out_ += '>';
            if (breaks_inside(info, element, element->children))
                out_ += '\n';
            return true;
        }
        if (breaks_after(info, element, parent))
            out_ += '\n';
        return false;
    }

    void close(const xmlNode* element, const xmlNode* parent)
    {
        if (!element->last)
            throw Unsupported{};
        const htmlElemDesc* info = element_info(element->name);
        if (breaks_inside(info, element, element->last))
            out_ += '\n';
        out_ += "</";
        encoded(text(element->name));
        out_ += '>';
        if (breaks_after(info, element, parent))
            out_ += '\n';
    }

    void leaf(const xmlNode* node, const xmlNode* parent)
    {
        switch (node->type) {
        case XML_TEXT_NODE:
            if (!node->content)
                return;
            if (node->name != xmlStringTextNoenc
                && (!parent || (!is_named(parent->name, "script") && !is_named(parent->name, "style"))))
                escaped_text(node->content);
            else
                encoded(text(node->content));
            return;
        case XML_COMMENT_NODE:
            if (node->content) {
                out_ += "<!--";
                encoded(text(node->content));
                out_ += "-->";
            }
            return;
        case XML_PI_NODE:
            if (node->name) {
                out_ += "<?";
                encoded(text(node->name));
                if (node->content) {
                    out_ += ' ';
                    encoded(text(node->content));
                }
                out_ += '>';
            }
            return;
        case XML_ENTITY_REF_NODE:
            out_ += '&';
            encoded(text(node->name));
            out_ += ';';
            return;
        case XML_CDATA_SECTION_NODE:
            if (node->content)
                encoded(text(node->content));
            return;
        case XML_DTD_NODE:
            return;
        default:
            throw Unsupported{};
        }
    }

    void write_attribute(const xmlAttr& attribute, const xmlNode& element)
    {
        if (attribute.ns)
            throw Unsupported{};
        out_ += ' ';
        encoded(text(attribute.name));
        if (!attribute.children || is_boolean(attribute.name))
            return;
        if (attribute.children->parent != reinterpret_cast<const xmlNode*>(&attribute))
            throw Unsupported{};
        value_.clear();
        bool has_value = false;
        for (const xmlNode* child = attribute.children; child; child = child->next) {
            if (child->type != XML_TEXT_NODE && child->type != XML_CDATA_SECTION_NODE)
                throw Unsupported{};
            if (child->content) {
                escape(child->content, true, value_);
                has_value = true;
            }
        }
        if (!has_value) {
            out_ += "=\"\"";
            return;
        }
        out_ += '=';
        const bool uri = !element.ns
                         && (is_named(attribute.name, "href") || is_named(attribute.name, "action")
                             || is_named(attribute.name, "src")
                             || (is_named(attribute.name, "name") && is_named(element.name, "a")));
        if (!uri) {
            quoted(value_);
            return;
        }
        std::string_view address(value_);
        while (!address.empty() && is_blank(static_cast<unsigned char>(address.front())))
            address.remove_prefix(1);
        // Escaped byte by byte, so a sequence that is not UTF-8 becomes U+FFFD first.
        quoted(escape_uri(valid_utf8(address, scratch_)));
    }

    // Special characters as entities, what libxml2 leaves out of HTML (control
    // characters other than tab, line feed and carriage return) left out; in attribute
    // values "&{...}" and "<!--...-->" pass as they are.
    static void escape(const xmlChar* string, bool attribute, std::string& into)
    {
        const char* cur = text(string);
        while (*cur) {
            const char* run = cur;
            while (plain_bytes[static_cast<unsigned char>(*cur)] || static_cast<unsigned char>(*cur) >= 0x80)
                ++cur;
            into.append(run, cur);
            const char c = *cur;
            if (c == '\0')
                return;
            if (c == '<') {
                if (attribute && cur[1] == '!' && cur[2] == '-' && cur[3] == '-') {
                    if (const char* end = std::strstr(cur, "-->")) {
                        into.append(cur, end + 3);
                        cur = end + 3;
                        continue;
                    }
                }
                into += "&lt;";
            } else if (c == '>') {
                into += "&gt;";
            } else if (c == '&') {
                if (attribute && cur[1] == '{') {
                    if (const char* end = std::strchr(cur, '}')) {
                        into.append(cur, end + 1);
                        cur = end + 1;
                        continue;
                    }
                }
                into += "&amp;";
            }
            ++cur;
        }
    }

    // Text as escape() and then the encoder leave it, in one pass.
    void escaped_text(const xmlChar* string)
    {
        const char* cur = text(string);
        while (*cur) {
            const char* run = cur;
            while (plain_bytes[static_cast<unsigned char>(*cur)])
                ++cur;
            out_.append(run, cur);
            const auto c = static_cast<unsigned char>(*cur);
            if (c >= 0x80) {
                run = cur;
                while (static_cast<unsigned char>(*cur) >= 0x80)
                    ++cur;
                encoded(std::string_view(run, static_cast<size_t>(cur - run)));
                continue;
            }
            if (c == '\0')
                return;
            if (c == '<')
                out_ += "&lt;";
            else if (c == '>')
                out_ += "&gt;";
            else if (c == '&')
                out_ += "&amp;";
            ++cur;
        }
    }

    // xmlBufWriteQuotedString: double quotes unless the value holds one; then single
    // quotes unless it holds both, when double quotes enclose it as entities.
    void quoted(std::string_view value)
    {
        if (value.find('"') == std::string_view::npos) {
            out_ += '"';
            encoded(value);
            out_ += '"';
        } else if (value.find('\'') == std::string_view::npos) {
            out_ += '\'';
            encoded(value);
            out_ += '\'';
        } else {
            out_ += '"';
            for (size_t start = 0;;) {
                const auto quote = value.find('"', start);
                encoded(value.substr(start, quote - start));
                if (quote == std::string_view::npos)
                    break;
                out_ += "&quot;";
                start = quote + 1;
            }
            out_ += '"';
        }
    }

    // What the "HTML" encoder passes on: ASCII as it is, every other character as a
    // named entity or a decimal character reference. Where libxml2 would stop at a byte
    // sequence that is not UTF-8, and leave the rest of the page unwritten, U+FFFD goes
    // out in its place and writing goes on.
    void encoded(std::string_view bytes)
    {
        size_t i = 0;
        while (i < bytes.size()) {
            size_t ascii = i;
            while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80)
                ++ascii;
            out_.append(bytes.data() + i, ascii - i);
            if (ascii == bytes.size())
                return;
            const Utf8Character character = read_utf8(bytes, ascii);
            i = ascii + character.length;
            if (const htmlEntityDesc* entity = entity_for(character.code_point)) {
                out_ += '&';
                out_ += entity->name;
                out_ += ';';
            } else {
                out_ += "&#";
                out_ += std::to_string(character.code_point);
                out_ += ';';
            }
        }
    }

    xmlDoc* doc_;
    std::string out_;
    std::string value_;
    std::string scratch_;
    std::unordered_map<std::string, const htmlElemDesc*> other_elements_;
    std::unordered_map<std::string, bool> other_attributes_;
};

} // namespace

std::optional<std::string> write_html(xmlDoc* doc)
{
    if (doc->type != XML_HTML_DOCUMENT_NODE || htmlGetMetaEncoding(doc))
        return std::nullopt;
    try {
        return Writer(doc).document();
    } catch (const Unsupported&) {
        return std::nullopt;
    }
}

} // namespace Harrowick::detail
