#include "Harrowick/Components/Compressor.hpp"

#include <glib.h>

#include <algorithm>

#include <Quorvale/Quorvale.hpp>

#include "../Core/ByteChunk.hpp"
#include "Harrowick/Core/HttpResult.hpp"
#include "Harrowick/Log.hpp"

namespace Harrowick {

std::shared_ptr<Quorvale::DataStructures::ByteBuffer>
Compressor::compress_buffer(const std::shared_ptr<Quorvale::BinaryData>& data,
                            const std::optional<std::string>& content_type)
{
    if (!detail::require(data != nullptr, "Harrowick::Compressor::compress_buffer", "data != NULL"))
        return nullptr;
    std::vector<uint8_t> storage;
    return std::make_shared<Quorvale::DataStructures::ByteBuffer>(
        compress_bytes(detail::view_bytes(*data, storage), content_type));
}

void Compressor::copy_headers(const std::shared_ptr<HttpResult>& source, HttpResult* dest,
                              std::initializer_list<std::string_view> skip_headers)
{
    if (!detail::require(dest != nullptr, "Harrowick::Compressor::copy_headers", "dest != NULL") || !source)
        return;
    for (const HttpResult::Header& header : source->get_headers()->to_array()) {
        const std::string& name = header->get_key();
        std::unique_ptr<gchar, decltype(&g_free)> lower(g_utf8_strdown(name.c_str(), -1), &g_free);
        bool skipped = std::find(skip_headers.begin(), skip_headers.end(), std::string_view(lower.get())) !=
                       skip_headers.end();
        if (!skipped)
            dest->get_headers()->set(name, header->get_value());
    }
}

} // namespace Harrowick
