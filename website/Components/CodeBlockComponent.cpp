/*
 * Fills the code block's "language" label and "code" body from the component's two fields when it
 * renders.
 */
#include "CodeBlockComponent.hpp"

#include "CodeBlockComponentMarkup.hpp"

std::string CodeBlockComponent::get_markup() { return std::string(code_block_component_markup()); }

Harrowick::Task<void> CodeBlockComponent::prepare()
{
    get("language")->set_text_content(language_);
    get("code")->set_text_content(code_);
    co_return;
}
