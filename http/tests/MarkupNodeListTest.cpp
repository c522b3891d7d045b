/*
 * Checks that a node list reads entries by position and in order, applies bulk edits to every
 * entry, and that wrappers whose nodes an edit removed still answer every read and write, whether
 * the ancestor or the descendant was edited first. touch runs every accessor and ends with remove.
 * Calling it twice on one node therefore also checks that removing an already removed node is
 * harmless. The untouched "after" paragraph shows that edits stayed inside their own subtree.
 */
#include <functional>
#include <string>
#include <vector>

#include "MarkupTestSupport.hpp"

using namespace Harrowick;
using namespace MarkupTests;

namespace {

// A three-deep chain, with outer holding inner holding deep, then a sibling that no edit touches.
const char* const nested = "<div id='outer'><p id='inner'><b id='deep'>x</b></p></div><p id='after'>y</p>";

// Every read and write of a wrapper, to be run on wrappers whose nodes edits have removed.
void touch(MarkupNode& node)
{
    node.set_attribute("touched", "yes");
    node.add_class("seen");
    EXPECT_EQ(node.get_attribute("touched"), "yes");
    node.get_text_content();
    node.get_inner_html();
    node.get_outer_html();
    node.get_parent();
    node.get_children()->count();
    node.get_first_element_child();
    node.get_next_element_sibling();
    node.append_child_with_text("i", "added");
    node.set_text_content("text");
    node.remove();
}

} // namespace

TEST(MarkupNodeList, EntriesAreReadByPositionAndInOrder)
{
    auto doc = parse("<p id='a'>1</p><p id='b'>2</p><p id='c'>3</p>");
    auto list = doc->select("//p");
    EXPECT_EQ(list->peek_count(), 3u);
    EXPECT_EQ(list->get_length(), 3u);
    EXPECT_EQ(list->get(1)->get_id(), "b");
    // An index equal to the length, or below zero, gives null rather than failing.
    EXPECT_EQ(list->get(3), nullptr);
    EXPECT_EQ(list->get(-1), nullptr);
    EXPECT_EQ(list->get_first()->get_id(), "a");
    EXPECT_EQ(list->get_last()->get_id(), "c");

    std::vector<std::string> ids;
    for (const auto& node : *list)
        ids.push_back(*node->get_id());
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));
    auto texts = list->select([](const std::shared_ptr<MarkupNode>& node) { return node->get_text_content(); });
    EXPECT_EQ(texts->to_vector()->to_array(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(list->get_info()->get_category(), Quorvale::EnumerableCategory::IN_MEMORY);

    // A list made from the document alone is empty: first, last and get all give null.
    auto empty = std::make_shared<MarkupNodeList>(doc);
    EXPECT_EQ(empty->get_first(), nullptr);
    EXPECT_EQ(empty->get_last(), nullptr);
    EXPECT_EQ(empty->get(0), nullptr);
    EXPECT_FALSE(empty->any());
}

TEST(MarkupNodeList, BulkEditsReachEveryEntry)
{
    auto doc = parse("<p class='x'>1</p><p>2</p><div id='keep'>3</div>");
    auto paragraphs = doc->get_elements_by_tag_name("p");
    paragraphs->set_attribute_all("data-n", "1");
    paragraphs->add_class_all("y");
    paragraphs->remove_class_all("x");
    // Attributes keep insertion order. The first p already had class, so data-n follows it, while
    // the second p gains data-n first. Removing x rewrites class in place.
    EXPECT_EQ(body_of(doc), R"(<p class="y" data-n="1">1</p><p data-n="1" class="y">2</p><div id="keep">3</div>)");
    paragraphs->set_text_all("<new>");
    EXPECT_EQ(body_of(doc), R"(<p class="y" data-n="1">&lt;new&gt;</p><p data-n="1" class="y">&lt;new&gt;</p><div id="keep">3</div>)");

    // first is taken before remove_all, which empties the list and detaches its nodes; the wrapper
    // can still read the text afterwards.
    auto first = paragraphs->get_first();
    paragraphs->remove_all();
    EXPECT_EQ(paragraphs->get_length(), 0u);
    EXPECT_EQ(body_of(doc), R"(<div id="keep">3</div>)");
    EXPECT_EQ(first->get_text_content(), "<new>");
}

TEST(MarkupNodeList, RemovedAncestorsAndDescendantsStayValidWrappers)
{
    using Edit = std::function<void(MarkupNode&)>;
    struct Case {
        const char* name;
        Edit edit;
    };
    const Case edits[] = {
        {"remove", [](MarkupNode& n) { n.remove(); }},
        {"replace", [](MarkupNode& n) { n.replace_with_node(parse("<em>r</em>")->select_one("//em")); }},
        {"clear", [](MarkupNode& n) { n.clear_children(); }},
        {"inner", [](MarkupNode& n) { n.set_inner_html("<i>i</i>"); }},
        {"outer", [](MarkupNode& n) { n.set_outer_html("<i>o</i>"); }},
        {"text", [](MarkupNode& n) { n.set_text_content("t"); }},
    };
    // Ancestor first edits outer before the others, so inner and deep are already out of the tree
    // when their own edit runs. The reverse order edits deep first.
    for (const bool ancestor_first : {true, false}) {
        for (const auto& edit : edits) {
            SCOPED_TRACE(testing::Message() << edit.name << (ancestor_first ? ", ancestor first" : ", descendant first"));
            auto doc = parse(nested);
            auto list = doc->select("//*[@id='outer'] | //*[@id='inner'] | //*[@id='deep']");
            ASSERT_EQ(list->get_length(), 3u);
            // Indices follow document order, outer, inner, deep, which the two loop directions
            // rely on.
            std::vector<std::shared_ptr<MarkupNode>> wrappers{list->get(0), list->get(1), list->get(2)};
            if (ancestor_first) {
                for (auto& node : wrappers)
                    edit.edit(*node);
            } else {
                for (auto node = wrappers.rbegin(); node != wrappers.rend(); ++node)
                    edit.edit(**node);
            }
            for (auto& node : wrappers)
                touch(*node);
            // The list holds the same nodes, so this second round runs touch on nodes it has
            // already removed.
            for (const auto& node : *list)
                touch(*node);
            list->set_text_all("again");
            list->remove_all();
            EXPECT_EQ(doc->get_element_by_id("after")->get_text_content(), "y");
        }
    }

    // Wrappers keep their document, and the nodes it parked, after every other holder let go.
    std::shared_ptr<MarkupNode> survivor;
    {
        auto doc = parse(nested);
        survivor = doc->get_element_by_id("deep");
        doc->get_element_by_id("outer")->remove();
    }
    // The parent link survives the removal of outer, so deep still reports inner as its parent.
    EXPECT_EQ(survivor->get_text_content(), "x");
    EXPECT_EQ(survivor->get_parent()->get_id(), "inner");
}
