#pragma once
// The fields and files of a submitted form: two multi-maps from field names (matched
// exactly) to text values and to uploads, each name keeping its values in the order added.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <Quorvale/DataStructures/Catalogue.hpp>
#include <Quorvale/Enumerable.hpp>
#include <Quorvale/Object.hpp>

#include "../Core/TextCatalogue.hpp"
#include "FileUpload.hpp"

namespace Harrowick {

class FormData : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickFormData", Quorvale::Object)

    using FileCatalogue = Quorvale::DataStructures::Catalogue<std::string, std::shared_ptr<FileUpload>>;

    FormData();

    void add_field(const std::string& name, const std::string& value) { fields_->add(name, value); }
    // Files `file` under its field name; null logs "file != NULL" and adds nothing.
    void add_file(const std::shared_ptr<FileUpload>& file);

    // The first value added under the name, or nothing.
    std::optional<std::string> get_field(const std::string& name) const { return fields_->try_get_any(name); }
    std::string get_field_or_default(const std::string& name, const std::string& default_value) const
    {
        return get_field(name).value_or(default_value);
    }
    // Every value under the name, in the order added; empty when there is none.
    std::shared_ptr<Quorvale::Enumerable<std::string>> get_field_all(const std::string& name) const
    {
        return fields_->get_or_empty(name);
    }
    bool has_field(const std::string& name) const { return fields_->has(name); }

    // The first upload added under the name, or null.
    std::shared_ptr<FileUpload> get_file(const std::string& name) const;
    std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<FileUpload>>> get_file_all(const std::string& name) const
    {
        return files_->get_or_empty(name);
    }
    bool has_file(const std::string& name) const { return files_->has(name); }

    // The number of distinct names (a name with three values counts once).
    uint32_t field_count() const;
    uint32_t file_count() const;

    const std::shared_ptr<TextCatalogue>& get_fields() const noexcept { return fields_; }
    const std::shared_ptr<FileCatalogue>& get_files() const noexcept { return files_; }

private:
    std::shared_ptr<TextCatalogue> fields_;
    std::shared_ptr<FileCatalogue> files_;
};

} // namespace Harrowick
