/*
 * Checks that set_native on a PropertyDictionary, used through Properties, stores each value as a
 * native element holding a copy. A later value under the same key replaces the old element with
 * its own type, and set stores a given NullElement as a null.
 */
#include <gtest/gtest.h>

#include <Quorvale/Quorvale.hpp>

using namespace Quorvale;

TEST(PropertyDictionary, SetNativeStoresTheValueAsANativeElement)
{
    auto dictionary = std::make_shared<DataStructures::PropertyDictionary>();
    std::shared_ptr<Properties> properties = dictionary;
    properties->set_native<int>("n", 5);
    std::string title = "home";
    properties->set_native("title", title);
    // The dictionary still reads "home" afterwards, so set_native stored a copy of the string.
    title = "changed";

    auto n = properties->try_get("n");
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ((*n)->get_type().name(), "QuorvaleNativeElement");
    EXPECT_EQ((*n)->as<int>(), 5);
    EXPECT_EQ(properties->get("title")->as<std::string>(), "home");

    // Under an existing key the new element replaces the old one.
    properties->set_native<int64_t>("n", 6);
    EXPECT_EQ(dictionary->get_length(), 2u);
    EXPECT_EQ(properties->get("n")->type_name(), "gint64");
    // The int64 element that replaced the int does not read as int, so no narrowing happens on
    // read.
    EXPECT_FALSE(properties->get("n")->try_get_as<int>().has_value());

    properties->set("none", std::make_shared<NullElement>());
    EXPECT_TRUE(properties->get("none")->is_null());
    EXPECT_EQ(dictionary->get_type().name(), "QuorvaleDataStructuresPropertyDictionary");
    EXPECT_TRUE(dictionary->get_type().is_a(type_of<Properties>()));
}
