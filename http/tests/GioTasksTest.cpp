// GIO's asynchronous calls as tasks: their results, and their errors as IOError.

#include <Harrowick/Harrowick.hpp>

#include <string>

#include <gtest/gtest.h>

#include "MainLoop.hpp"

using namespace Harrowick;
using HarrowickTests::await_result;

namespace {

TEST(GioTasks, ReadWriteAndQuery)
{
    GOutputStream* sink = g_memory_output_stream_new_resizable();
    const std::string text = "written";
    // The string's bytes go in as a span, and await_result runs the write task to completion.
    // Afterwards the resizable memory stream holds exactly "written".
    await_result(write_to_stream(sink, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
    auto* memory = G_MEMORY_OUTPUT_STREAM(sink);
    EXPECT_EQ(std::string(static_cast<const char*>(g_memory_output_stream_get_data(memory)),
                          g_memory_output_stream_get_data_size(memory)),
              text);

    GInputStream* source = g_memory_input_stream_new_from_data("abcdef", 6, nullptr);
    uint8_t buffer[4];
    // Each read fills at most the four-byte buffer, so the six bytes arrive as 4 and then 2. A
    // read at the end of the stream returns 0 rather than failing.
    EXPECT_EQ(await_result(read_from_stream(source, buffer)), 4u);
    EXPECT_EQ(await_result(read_from_stream(source, buffer)), 2u);
    EXPECT_EQ(await_result(read_from_stream(source, buffer)), 0u);

    GFileIOStream* io = nullptr;
    // g_file_new_tmp creates and opens the file and hands back its stream in io. Both are released
    // after the file is deleted.
    GFile* file = g_file_new_tmp("harrowick-XXXXXX", &io, nullptr);
    ASSERT_NE(file, nullptr);
    auto info = await_result(query_file_info(file, G_FILE_ATTRIBUTE_STANDARD_TYPE));
    EXPECT_EQ(g_file_info_get_file_type(info.get()), G_FILE_TYPE_REGULAR);
    g_file_delete(file, nullptr, nullptr);
    g_object_unref(io);
    g_object_unref(file);
    g_object_unref(source);
    g_object_unref(sink);
}

TEST(GioTasks, ErrorsBecomeIOErrors)
{
    // A path under a directory that does not exist, so the info query must fail.
    GFile* missing = g_file_new_for_path("/nonexistent/harrowick");
    try {
        await_result(query_file_info(missing, G_FILE_ATTRIBUTE_STANDARD_TYPE));
        ADD_FAILURE() << "no error";
    } catch (const IOError& error) {
        // The GError is carried over as an IOError with its domain as a string, its numeric
        // GIOErrorEnum code and its message.
        EXPECT_EQ(error.domain(), "g-io-error-quark");
        EXPECT_EQ(error.code(), G_IO_ERROR_NOT_FOUND);
        EXPECT_NE(error.message().find("No such file or directory"), std::string::npos) << error.message();
    }
    g_object_unref(missing);
}

} // namespace
