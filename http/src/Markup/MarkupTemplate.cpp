/*
 * Parses the markup from get_markup once, caches the document, and hands out deep copies so that
 * instances never share nodes. A lock guards the cache in every public method. invalidate drops
 * the cache, so the next call parses again. load expects the lock to be held already.
 */
#include "Harrowick/Markup/MarkupTemplate.hpp"

#include "Harrowick/Markup/MarkupDocument.hpp"
#include "Harrowick/Markup/MarkupError.hpp"
#include "detail/Files.hpp"
#include "detail/Libxml.hpp"

namespace Harrowick {

namespace {

// Where markup that gives no document on its own is parsed again.
constexpr std::string_view page_start = "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"/></head><body>";
constexpr std::string_view page_end = "</body></html>";

} // namespace

MarkupTemplate::~MarkupTemplate() = default;

// The caller must hold lock_. The markup is parsed as given first, and only if that fails is it
// parsed again wrapped in the page skeleton.
void MarkupTemplate::load()
{
    if (cached_)
        return;
    const std::string markup = get_markup();
    auto doc = detail::parse_html(markup);
    if (!doc)
        doc = detail::parse_html(std::string(page_start) + markup + std::string(page_end));
    if (!doc)
        throw MarkupError(MarkupError::Code::PARSE_ERROR, "Failed to parse template markup");
    cached_ = std::move(doc);
}

std::shared_ptr<MarkupDocument> MarkupTemplate::new_instance()
{
    std::lock_guard guard(lock_);
    load();
    // A recursive copy (1) duplicates every node, so edits to an instance leave the cache
    // untouched.
    xmlDoc* copy = xmlCopyDoc(cached_.get(), 1);
    if (!copy)
        throw MarkupError(MarkupError::Code::PARSE_ERROR, "Failed to copy template document");
    return std::make_shared<MarkupDocument>(copy);
}

void MarkupTemplate::invalidate()
{
    std::lock_guard guard(lock_);
    cached_.reset();
}

// Parse failures give nullopt; any other exception from load propagates.
std::optional<std::string> MarkupTemplate::get_root_element_name()
{
    std::lock_guard guard(lock_);
    try {
        load();
    } catch (const MarkupError&) {
        return std::nullopt;
    }
    xmlNode* root = xmlDocGetRootElement(cached_.get());
    if (!root || !root->name)
        return std::nullopt;
    return std::string(detail::chars(root->name));
}

bool MarkupTemplate::get_is_loaded()
{
    std::lock_guard guard(lock_);
    return cached_ != nullptr;
}

std::string MarkupTemplate::read_file(const std::string& path)
{
    // A missing file becomes FILE_NOT_FOUND; read failures thrown by read_existing_file pass
    // through.
    auto contents = detail::read_existing_file(path);
    if (!contents)
        throw MarkupError(MarkupError::Code::FILE_NOT_FOUND, "Template file not found: " + path);
    return std::move(*contents);
}

} // namespace Harrowick
