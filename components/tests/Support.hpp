#pragma once
// What the component tests share: a container holding the path provider, components
// declared by name and markup, and rendering to compact markup.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <regex>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <Velt/Velt.hpp>
#include <Wendrift/Wendrift.hpp>

#include "LogCapture.hpp"
#include "MainLoop.hpp"

namespace VeltTests {

// A string literal as a template argument.
template <std::size_t N> struct Text {
    constexpr Text(const char (&text)[N]) { std::copy_n(text, N, value); }
    char value[N];
};

// A component class named `Name` whose markup is `Markup`.
template <Text Name, Text Markup> class Fixed : public Velt::Component {
public:
    QUORVALE_TYPE(Name.value, Velt::Component)

    std::string get_markup() override { return Markup.value; }
};

// A renderable that is not a component: a document parsed from its markup.
class Snippet : public Velt::Renderable {
public:
    explicit Snippet(std::string markup) : markup_(std::move(markup)) {}

    Harrowick::Task<std::shared_ptr<Harrowick::MarkupDocument>> to_document() override
    {
        co_return Harrowick::MarkupDocument::new_from_string(markup_);
    }

private:
    std::string markup_;
};

// The markup without the line breaks that libxml2's formatted output adds and without
// the indentation between elements.
inline std::string compact(const std::string& html)
{
    static const std::regex between_elements(">\\s+<");
    std::string text = std::regex_replace(html, between_elements, "><");
    std::erase(text, '\n');
    return text;
}

// Generated ids and identifiers replaced by "<uuid>", so outputs compare as text.
inline std::string without_uuids(const std::string& html)
{
    static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return std::regex_replace(html, uuid, "<uuid>");
}

inline std::string body_of(const std::shared_ptr<Harrowick::MarkupDocument>& doc)
{
    return compact(doc->get_body()->get_inner_html());
}

// A container with the path provider, and a request scope of it.
class ComponentTest : public testing::Test {
protected:
    ComponentTest() { container->register_singleton<Velt::PathProvider>(); }

    // A new component of the transient class T, registering it on first use.
    template <class T> std::shared_ptr<T> make()
    {
        if (!container->is_registered(Quorvale::type_of<T>()))
            container->register_transient<T>();
        return scope->resolve<T>();
    }

    std::shared_ptr<Harrowick::MarkupDocument> render(const std::shared_ptr<Velt::Renderable>& component)
    {
        return HarrowickTests::await_result(component->to_document());
    }
    std::string render_body(const std::shared_ptr<Velt::Renderable>& component)
    {
        return body_of(render(component));
    }

    std::shared_ptr<Velt::PathProvider> paths() { return scope->resolve<Velt::PathProvider>(); }

    std::shared_ptr<Wendrift::Container> container = Wendrift::Container::create();
    std::shared_ptr<Wendrift::Scope> scope = container->create_scope();
};

template <class E, class F> void expect_error(F&& action, typename E::Code code, const std::string& message)
{
    try {
        action();
        ADD_FAILURE() << "expected " << E::type_name() << ": " << message;
    } catch (const E& error) {
        EXPECT_EQ(error.domain(), E::domain_name());
        EXPECT_EQ(error.error_code(), code);
        EXPECT_EQ(error.message(), message);
    }
}

} // namespace VeltTests
