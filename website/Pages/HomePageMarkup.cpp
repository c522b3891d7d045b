/*
 * Holds the home page's HTML as one compile-time string literal and returns a view of it, which
 * HomePage::get_markup copies for each rendering. Unlike the other page literals, it contains one
 * live element: the velt-outlet with velt-id "features", which HomePage::prepare fills with the
 * feature cards. Everything else is static text, with links to "/demo", "/features", "/freedom"
 * and "/ecosystem". The counter class in the code block is escaped sample text, not a component on
 * this page.
 */
#include "HomePageMarkup.hpp"

// Returns a view of the same literal each time; the literal lives for the whole program, so the
// view never dangles and nothing is allocated.
std::string_view home_page_markup()
{
    // The html delimiter is required here: the sample's closing line &lt;/div&gt;)"; contains )",
    // which would end a plain R"( ... )" literal early. The samples write <, > and -> as &lt;,
    // &gt; and -&gt; so the browser prints them. The velt-outlet element must keep its plain angle
    // brackets and its velt-id, or prepare's cards no longer have their place in the grid.
    static constexpr std::string_view markup = R"html(<div velt-id="home">
  <section class="hero">
    <div class="container">
      <span class="hero-badge">⚡ Free &amp; Open Source</span>
      <h1>Build Modern Web Applications in C++</h1>
      <p class="hero-subtitle">Velt renders your components on the server and lets htmx make them interactive. Typed components, dependency injection and templates with outlets give you rich pages without writing JavaScript.</p>
      <div class="hero-actions">
        <a href="/demo" class="btn btn-primary">✨ Try Live Demo</a>
        <a href="/features" class="btn btn-secondary">Explore Features</a>
      </div>
    </div>
  </section>

  <section class="section">
    <div class="container">
      <div class="stats-grid">
        <div class="stat-card">
          <div class="stat-value">100%</div>
          <div class="stat-label">Type Safe</div>
        </div>
        <div class="stat-card">
          <div class="stat-value">0</div>
          <div class="stat-label">JavaScript Required</div>
        </div>
        <div class="stat-card">
          <div class="stat-value">∞</div>
          <div class="stat-label">Possibilities</div>
        </div>
        <div class="stat-card">
          <div class="stat-value">FREE</div>
          <div class="stat-label">Forever</div>
        </div>
      </div>
    </div>
  </section>

  <section class="section">
    <div class="container">
      <div class="section-header">
        <h2>Why Choose Velt?</h2>
        <p>Everything you need to build fast, interactive web applications, with the safety of compiled code.</p>
      </div>
      <div class="features-grid">
        <velt-outlet velt-id="features"></velt-outlet>
      </div>
    </div>
  </section>

  <section class="section">
    <div class="container">
      <div class="section-header">
        <h2>Clean, Intuitive Code</h2>
        <p>A component is a class with its markup and its actions. Velt turns the actions into htmx requests and renders the result on the server.</p>
      </div>
      <div class="code-block">
        <div class="code-header">
          <div class="code-dots">
            <div class="code-dot red"></div>
            <div class="code-dot yellow"></div>
            <div class="code-dot green"></div>
          </div>
          <span class="code-lang">C++</span>
        </div>
        <pre><code>class CounterComponent : public Velt::Component {
public:
    QUORVALE_TYPE("CounterComponent", Velt::Component)

    std::string get_markup() override
    {
        return R"(&lt;div class="counter"&gt;
  &lt;span velt-id="count"&gt;0&lt;/span&gt;
  &lt;button velt-action=":Decrement"&gt;−&lt;/button&gt;
  &lt;button velt-action=":Increment"&gt;+&lt;/button&gt;
&lt;/div&gt;)";
    }

    Harrowick::Task&lt;void&gt; prepare() override
    {
        get("count")-&gt;set_text_content(std::to_string(count_));
        co_return;
    }

    Harrowick::Task&lt;void&gt; handle_action(std::string action) override
    {
        if (action == "Increment")
            ++count_;
        else if (action == "Decrement")
            --count_;
        co_return;
    }

private:
    int count_ = 0;
};</code></pre>
      </div>
    </div>
  </section>

  <section class="section">
    <div class="container">
      <div class="freedom-section">
        <div class="freedom-icon">🕊</div>
        <h2>Free as in Freedom</h2>
        <p>Velt and the libraries beneath it are free software: use them for any purpose, study how they work, change them and share your changes with everyone.</p>
        <div class="hero-actions">
          <a href="/freedom" class="btn btn-accent">Learn About Freedom</a>
          <a href="/ecosystem" class="btn btn-secondary">Explore Ecosystem</a>
        </div>
      </div>
    </div>
  </section>
</div>
)html";
    // The closing delimiter on its own line leaves a newline at the end of the markup.
    return markup;
}
