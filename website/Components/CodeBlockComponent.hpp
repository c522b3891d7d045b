#pragma once
// A code sample under a header with its language's name; the sample shows as written.

#include <string>
#include <utility>

#include <Velt/Component.hpp>

class CodeBlockComponent : public Velt::Component {
public:
    QUORVALE_TYPE("CodeBlockComponent", Velt::Component)

    std::string get_markup() override;
    Harrowick::Task<void> prepare() override;

    const std::string& language() const noexcept { return language_; }
    void set_language(std::string value) { language_ = std::move(value); }

    const std::string& code() const noexcept { return code_; }
    void set_code(std::string value) { code_ = std::move(value); }

private:
    std::string language_ = "C++";
    std::string code_;
};
