#pragma once
// What the markup tests share: parsing, compact markup, the names of a node sequence and
// a temporary directory.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <Harrowick/Harrowick.hpp>

namespace MarkupTests {

inline std::shared_ptr<Harrowick::MarkupDocument> parse(std::string_view html)
{
    return Harrowick::MarkupDocument::new_from_string(html);
}

// The markup without the line breaks that libxml2's formatted output adds.
inline std::string compact(std::string html)
{
    std::erase(html, '\n');
    return html;
}

// The tag names of the nodes, in sequence order.
inline std::vector<std::string> tags(const Harrowick::MarkupNode::Nodes& nodes)
{
    std::vector<std::string> names;
    for (const auto& node : *nodes)
        names.push_back(node->get_tag_name());
    return names;
}

// The body's children as compact markup.
inline std::string body_of(const std::shared_ptr<Harrowick::MarkupDocument>& doc)
{
    return compact(doc->get_body()->get_inner_html());
}

// A directory of its own under the system's temporary directory, removed with its files.
class TemporaryDirectory {
public:
    TemporaryDirectory()
    {
        char* path = g_dir_make_tmp("markup-XXXXXX", nullptr);
        path_ = path;
        g_free(path);
    }
    ~TemporaryDirectory()
    {
        for (const auto& file : files_)
            g_remove(file.c_str());
        g_rmdir(path_.c_str());
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    std::string file(const std::string& name)
    {
        files_.push_back(path_ + "/" + name);
        return files_.back();
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::vector<std::string> files_;
};

template <class F> void expect_markup_error(F&& action, Harrowick::MarkupError::Code code, const std::string& message)
{
    try {
        action();
        ADD_FAILURE() << "expected MarkupError: " << message;
    } catch (const Harrowick::MarkupError& error) {
        EXPECT_EQ(error.domain(), "harrowick-markup-error-quark");
        EXPECT_EQ(error.error_code(), code);
        EXPECT_EQ(error.message(), message);
    }
}

} // namespace MarkupTests
