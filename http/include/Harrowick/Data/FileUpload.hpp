#pragma once
// One uploaded file of a form: the field it came in, the name the client gave it, its
// content type and its bytes (the upload's own copy).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <Quorvale/Object.hpp>

namespace Harrowick {

class FileUpload : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("HarrowickFileUpload", Quorvale::Object)

    FileUpload(std::string field_name, std::string filename, std::string content_type, std::span<const uint8_t> data)
        : field_name_(std::move(field_name)), filename_(std::move(filename)), content_type_(std::move(content_type)),
          data_(data.begin(), data.end())
    {
    }

    const std::string& get_field_name() const noexcept { return field_name_; }
    const std::string& get_filename() const noexcept { return filename_; }
    // "text/plain" when the part named none.
    const std::string& get_content_type() const noexcept { return content_type_; }
    std::span<const uint8_t> get_data() const noexcept { return data_; }

private:
    std::string field_name_;
    std::string filename_;
    std::string content_type_;
    std::vector<uint8_t> data_;
};

} // namespace Harrowick
