/*
 * Markup of a code block: a header of three fixed dots and a language label, over a pre/code body.
 */
#include "CodeBlockComponentMarkup.hpp"

std::string_view code_block_component_markup()
{
    // prepare fills only "language" and "code", by velt-id.
    static constexpr std::string_view markup = R"html(<div class="code-block">
  <div class="code-header">
    <div class="code-dots">
      <div class="code-dot red"></div>
      <div class="code-dot yellow"></div>
      <div class="code-dot green"></div>
    </div>
    <span class="code-lang" velt-id="language"></span>
  </div>
  <pre><code velt-id="code"></code></pre>
</div>
)html";
    return markup;
}
