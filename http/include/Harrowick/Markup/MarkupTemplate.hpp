#pragma once
// Markup given by a subclass, parsed once and copied for every use, so that callers may
// edit their copies freely. Safe to use from several threads: the parsed document is
// only touched under the template's lock.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <Quorvale/Object.hpp>

#include "NativeMarkup.hpp"

namespace Harrowick {

class MarkupDocument;

class MarkupTemplate : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickMarkupTemplate", Quorvale::Object)

    ~MarkupTemplate() override;
    MarkupTemplate(const MarkupTemplate&) = delete;
    MarkupTemplate& operator=(const MarkupTemplate&) = delete;

    // The markup text. Called under the template's lock, once per load: it must not use
    // this template.
    virtual std::string get_markup() = 0;

    // A new document holding a deep copy of the parsed markup. The first call parses
    // (markup that gives no document is parsed again inside an empty page); MarkupError
    // PARSE_ERROR "Failed to parse template markup" when even that fails, or "Failed to
    // copy template document".
    std::shared_ptr<MarkupDocument> new_instance();
    // Drops the parsed document: the next use asks for the markup and parses it again.
    void invalidate();
    // The name of the parsed document's root element; nothing when it has none or the
    // markup cannot be parsed.
    std::optional<std::string> get_root_element_name();
    bool get_is_loaded();

    // The whole file as text, for subclasses that keep their markup in a file;
    // MarkupError FILE_NOT_FOUND "Template file not found: <path>", or the reading error
    // as GLib reports it.
    static std::string read_file(const std::string& path);

protected:
    MarkupTemplate() = default;

private:
    // Parses the markup unless loaded; called with `lock_` held.
    void load();

    std::mutex lock_;
    detail::NativeDocumentHandle cached_;
};

} // namespace Harrowick
