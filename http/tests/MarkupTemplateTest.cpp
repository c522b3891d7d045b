/*
 * Tests that a MarkupTemplate turns its markup into a whole page and parses it once until
 * invalidated. Each use gets its own copy of that page. Threads that ask at once share a single
 * parse. CountingTemplate supplies the markup and counts calls to get_markup. It can also sleep to
 * keep a parse running while other threads arrive, and it can throw once when asked. The last test
 * reads a template file from a temporary directory, then checks the error raised once that file is
 * removed.
 */
#include <atomic>
#include <chrono>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <glib.h>
#include <glib/gstdio.h>

#include "MarkupTestSupport.hpp"

using namespace Harrowick;
using namespace MarkupTests;

namespace {

// Gives its markup and counts how often it was asked.
class CountingTemplate : public MarkupTemplate {
public:
    // The delay defaults to zero, so only the threading test slows get_markup down.
    explicit CountingTemplate(std::string text, std::chrono::milliseconds delay = {})
        : markup(std::move(text)), delay_(delay)
    {
    }

    std::string get_markup() override
    {
        // Counted before the failure check, so a call that throws is still counted.
        ++calls;
        std::this_thread::sleep_for(delay_);
        // exchange(false) reads and clears the flag in one step, so setting fail_next makes
        // exactly one call throw.
        if (fail_next.exchange(false))
            throw std::runtime_error("markup unavailable");
        return markup;
    }

    // Public so a test can change the markup between invalidate and the next use.
    std::string markup;
    // Atomic because eight threads may call get_markup at once in the threading test.
    std::atomic<int> calls{0};
    std::atomic<bool> fail_next{false};

private:
    std::chrono::milliseconds delay_;
};

} // namespace

TEST(MarkupTemplate, FragmentsAndEmptyMarkupBecomeWholePages)
{
    auto fragment = std::make_shared<CountingTemplate>("<div class='card'>x</div>");
    // Markup with no html element still yields a document rooted at html, with the fragment placed
    // in the body.
    auto doc = fragment->new_instance();
    EXPECT_EQ(doc->get_root()->get_tag_name(), "html");
    EXPECT_EQ(body_of(doc), R"(<div class="card">x</div>)");
    EXPECT_EQ(fragment->get_root_element_name(), "html");

    auto empty = std::make_shared<CountingTemplate>("");
    auto page = empty->new_instance();
    // rfind with start position 0 returns 0 only when the output begins with the doctype, so this
    // is a prefix check.
    EXPECT_EQ(page->to_html().rfind("<!DOCTYPE html>", 0), 0u);
    // Even empty markup gives a head holding a single meta element that declares UTF-8.
    EXPECT_EQ(tags(page->get_head()->get_children()), (std::vector<std::string>{"meta"}));
    EXPECT_EQ(page->get_head()->get_first_element_child()->get_attribute("charset"), "UTF-8");
    EXPECT_EQ(page->get_body()->get_inner_html(), "");
}

TEST(MarkupTemplate, ParsesOnceCopiesPerUseAndParsesAgainAfterInvalidation)
{
    auto markup = std::make_shared<CountingTemplate>("<p id='p'>one</p>");
    EXPECT_FALSE(markup->get_is_loaded());
    auto first = markup->new_instance();
    auto second = markup->new_instance();
    EXPECT_TRUE(markup->get_is_loaded());
    // Two new_instance calls but one get_markup call: the second copies the stored parse.
    EXPECT_EQ(markup->calls, 1);

    // An edit to one instance must reach neither an earlier nor a later one, so each instance is a
    // separate copy.
    first->get_element_by_id("p")->set_attribute("edited", "yes");
    EXPECT_EQ(second->get_element_by_id("p")->get_attribute("edited"), std::nullopt);
    EXPECT_EQ(markup->new_instance()->get_element_by_id("p")->get_attribute("edited"), std::nullopt);

    // invalidate drops the stored parse, so the markup changed next is read and parsed on the
    // following use, raising calls to 2.
    markup->invalidate();
    EXPECT_FALSE(markup->get_is_loaded());
    markup->markup = "<p id='p'>two</p>";
    EXPECT_EQ(markup->new_instance()->get_element_by_id("p")->get_text_content(), "two");
    EXPECT_EQ(markup->calls, 2);
    // Documents given out earlier are their own.
    EXPECT_EQ(first->get_element_by_id("p")->get_text_content(), "one");

    // A failed load leaves the template unloaded, and the next use tries again.
    markup->invalidate();
    markup->fail_next = true;
    // The exception from get_markup comes out of new_instance unchanged, and nothing is stored.
    EXPECT_THROW(markup->new_instance(), std::runtime_error);
    EXPECT_FALSE(markup->get_is_loaded());
    EXPECT_EQ(markup->new_instance()->get_element_by_id("p")->get_text_content(), "two");
}

TEST(MarkupTemplate, ThreadsAskingAtOnceShareOneParse)
{
    constexpr int threads = 8;
    // The 50 ms delay keeps the first get_markup running while the other threads arrive, so a
    // second parse would show up as calls above 1.
    auto markup = std::make_shared<CountingTemplate>("<ul><li>1</li><li>2</li></ul>", std::chrono::milliseconds(50));
    // The latch releases all eight threads together, once each has arrived.
    std::latch start(threads);
    std::vector<std::shared_ptr<MarkupDocument>> docs(threads);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([&, i] {
            start.arrive_and_wait();
            docs[i] = markup->new_instance();
            // Each thread writes its own index into its first li; the check below shows that no
            // two documents share nodes.
            docs[i]->select_one("//li")->set_text_content(std::to_string(i));
        });
    for (auto& worker : workers)
        worker.join();

    EXPECT_EQ(markup->calls, 1);
    for (int i = 0; i < threads; ++i)
        EXPECT_EQ(docs[i]->select_one("//li")->get_text_content(), std::to_string(i));
}

TEST(MarkupTemplate, ReadsWholeFilesAndNamesMissingOnes)
{
    // g_dir_make_tmp replaces XXXXXX with a unique name and returns a string that must be released
    // with g_free, done at the end.
    char* directory = g_dir_make_tmp("template-XXXXXX", nullptr);
    const std::string path = std::string(directory) + "/page.html";
    // The é is two UTF-8 bytes and the text ends in a newline; read_file must return all of it
    // byte for byte.
    const std::string text = "<main>caf\u00e9</main>\n";
    ASSERT_TRUE(g_file_set_contents(path.c_str(), text.c_str(), static_cast<gssize>(text.size()), nullptr));
    EXPECT_EQ(MarkupTemplate::read_file(path), text);
    g_remove(path.c_str());
    // Once the file is gone, read_file raises FILE_NOT_FOUND with the full path in its message.
    expect_markup_error([&] { MarkupTemplate::read_file(path); }, MarkupError::Code::FILE_NOT_FOUND,
                        "Template file not found: " + path);
    // The file is already removed, so the directory is empty and g_rmdir can delete it.
    g_rmdir(directory);
    g_free(directory);
}
