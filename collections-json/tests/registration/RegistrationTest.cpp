// A program that names nothing of libquorvale-json but JsonElements and the parser entry,
// linked with --as-needed: the view must still be registered when the program runs.

#include <gtest/gtest.h>

#include <Quorvale/Json/Json.hpp>

#include <string>
#include <vector>

namespace {

using Quorvale::Json::JsonElementPtr;
using Quorvale::Json::JsonElements;

using JsonVector = Quorvale::DataStructures::Vector<JsonElementPtr>;

TEST(RegistrationTest, AnEmptyPlainSequencePromotes)
{
    auto view = std::make_shared<JsonVector>()->promote_to<JsonElements>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->count(), 0u);
}

TEST(RegistrationTest, APlainSequenceOfParsedElementsPromotes)
{
    auto vector = std::make_shared<JsonVector>();
    vector->add(Quorvale::Json::JsonElement::from_string("\"a\""));
    vector->add(Quorvale::Json::JsonElement::from_string("\"b\""));
    EXPECT_EQ(vector->promote_to<JsonElements>()->as_strings()->to_array(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
