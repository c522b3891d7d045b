/*
 * Holds a parsed form: text fields in a text catalogue, and uploaded files in a file catalogue
 * keyed by each upload's field name.
 */
#include "Harrowick/Data/FormData.hpp"

#include <Quorvale/Quorvale.hpp>

#include "Harrowick/Log.hpp"

namespace Harrowick {

FormData::FormData() : fields_(new_text_catalogue()), files_(std::make_shared<FileCatalogue>()) {}

void FormData::add_file(const std::shared_ptr<FileUpload>& file)
{
    if (detail::require(file != nullptr, "Harrowick::FormData::add_file", "file != NULL"))
        files_->add(file->get_field_name(), file);
}

std::shared_ptr<FileUpload> FormData::get_file(const std::string& name) const
{
    // Returns any one file under the name, or null when none was added under it.
    return files_->try_get_any(name).value_or(nullptr);
}

uint32_t FormData::field_count() const { return fields_->get_keys()->count(); }

uint32_t FormData::file_count() const { return files_->get_keys()->count(); }

} // namespace Harrowick
