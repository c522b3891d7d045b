/*
 * Holds the ecosystem page's whole HTML as one compile-time string literal and hands out a view of
 * it. EcosystemPage::get_markup copies that view into a std::string on each call, so every
 * rendering gets its own text while the literal itself never changes. The markup is static:
 * besides its root velt-id "ecosystem-page" it holds no outlet and no live velt-action, and its
 * only links lead to "/demo" and "/features". The C++ samples on the cards, including the Velt
 * card's velt-action=":Like" button, are HTML-escaped text shown to the reader, not elements on
 * this page.
 */
#include "EcosystemPageMarkup.hpp"

// Returns a view of the same literal on every call. A string literal has static storage duration,
// so the view never dangles and may be kept or copied for the whole run of the program. Nothing is
// allocated here: turning the view into an owned string is left to the caller, which is why the
// return type is std::string_view and not std::string. Editing the page means editing only the
// text below; the function and its callers stay as they are.
std::string_view ecosystem_page_markup()
{
    // The delimiter in R"html( ... )html" ends the literal only at )html", so the text may hold )"
    // freely. The Velt card's sample needs this: its line return R"(&lt;button ...&gt;👍
    // Like&lt;/button&gt;)"; contains )", which would close a plain R"( ... )" literal early and
    // break the build. Inside, the samples write < and > as &lt; and &gt;, and -> as -&gt;, so the
    // browser shows them as code instead of parsing them as tags. The <pre> keeps the request-flow
    // diagram's spaces and line breaks, so its box characters stay aligned only if their columns
    // are kept when editing.
    static constexpr std::string_view markup = R"html(<div velt-id="ecosystem-page" class="section">
  <div class="container">
    <div class="section-header">
      <h1>The Ecosystem</h1>
      <p>Three libraries work together: Harrowick serves HTTP, Wendrift wires the services and Velt renders the components. Each stands on its own; together they make a complete web stack.</p>
    </div>

    <div class="ecosystem-grid">
      <div class="ecosystem-card harrowick">
        <h3><div class="ecosystem-logo">H</div>Harrowick</h3>
        <p>The HTTP framework: a web application with a request pipeline, route patterns, response compression and resources served from memory or from disk.</p>
        <div class="tags">
          <span class="tag">HTTP Server</span>
          <span class="tag">Routing</span>
          <span class="tag">Compression</span>
          <span class="tag">Fast Resources</span>
          <span class="tag">Middleware</span>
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
          <pre><code>auto application = std::make_shared&lt;Harrowick::WebApplication&gt;(8080);
application-&gt;use_compression();
application-&gt;add_endpoint&lt;HelloEndpoint&gt;(
    std::make_shared&lt;Harrowick::EndpointRoute&gt;("/hello"));
application-&gt;run();</code></pre>
        </div>
      </div>

      <div class="ecosystem-card wendrift">
        <h3><div class="ecosystem-logo">W</div>Wendrift</h3>
        <p>The dependency-injection container: services registered by type with four lifecycles, resolved through scopes and injected while objects are made.</p>
        <div class="tags">
          <span class="tag">IoC Container</span>
          <span class="tag">DI</span>
          <span class="tag">Lifecycles</span>
          <span class="tag">Factories</span>
          <span class="tag">Modules</span>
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
          <pre><code>class Greeter : public Quorvale::Object {
    std::shared_ptr&lt;Clock&gt; clock_ = Wendrift::inject&lt;Clock&gt;();
};

auto container = Wendrift::Container::create();
container-&gt;register_singleton&lt;Clock&gt;();
container-&gt;register_scoped&lt;Session&gt;();
container-&gt;register_transient&lt;Greeter&gt;();
auto greeter = container-&gt;create_scope()-&gt;resolve&lt;Greeter&gt;();</code></pre>
        </div>
      </div>

      <div class="ecosystem-card velt">
        <h3><div class="ecosystem-logo">V</div>Velt</h3>
        <p>The component framework: server-rendered components with markup templates, outlets and actions, nested into page templates and reached through htmx.</p>
        <div class="tags">
          <span class="tag">Components</span>
          <span class="tag">HTMX</span>
          <span class="tag">Templates</span>
          <span class="tag">Outlets</span>
          <span class="tag">Actions</span>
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
          <pre><code>class LikeButton : public Velt::Component {
public:
    std::string get_markup() override
    {
        return R"(&lt;button velt-action=":Like"&gt;👍 Like&lt;/button&gt;)";
    }
};</code></pre>
        </div>
      </div>
    </div>

    <section class="demo-section">
      <h2>🔗 How They Work Together</h2>
      <p>A request passes through all three libraries, each doing one job well and handing over to the next.</p>
      <div class="features-grid">
        <div class="feature-card">
          <div class="feature-icon blue">1</div>
          <h3>Harrowick Handles HTTP</h3>
          <p>The server accepts the request, runs it through the pipeline and routes it to the endpoint that matches its path.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon green">2</div>
          <h3>Wendrift Manages Dependencies</h3>
          <p>A scope is opened for the request, and every endpoint and component is created with the services it asks for.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon purple">3</div>
          <h3>Velt Renders UI</h3>
          <p>The components fill their markup, nest into their templates and answer with HTML that htmx understands.</p>
        </div>
      </div>
    </section>

    <section class="demo-section">
      <h2>🏗 Architecture Overview</h2>
      <div class="code-block">
        <div class="code-header">
          <div class="code-dots">
            <div class="code-dot red"></div>
            <div class="code-dot yellow"></div>
            <div class="code-dot green"></div>
          </div>
          <span class="code-lang">Request Flow</span>
        </div>
        <pre><code>┌──────────────────────┐
│       Browser        │
│    htmx  +  HTML     │
└──────────┬───────────┘
           │ HTTP request
           ▼
┌──────────────────────┐
│      Harrowick       │
│ server · router ·    │
│ compression          │
└──────────┬───────────┘
           │ hands over
           ▼
┌──────────────────────┐
│       Wendrift       │
│ container · factories│
│ scopes · injection   │
│ into components      │
└──────────┬───────────┘
           │ hands over
           ▼
┌──────────────────────┐
│         Velt         │
│ components ·         │
│ templates · actions  │
└──────────┬───────────┘
           │ HTML with htmx attributes
           ▼
        Browser</code></pre>
      </div>
    </section>

    <div class="text-center">
      <h2>Experience the Power</h2>
      <p>See the three libraries serve a live, shared aurora, or read on about what each of them offers.</p>
      <div class="hero-actions">
        <a href="/demo" class="btn btn-primary">Try Live Demo</a>
        <a href="/features" class="btn btn-secondary">View Features</a>
      </div>
    </div>
  </div>
</div>
)html";
    // The closing delimiter sits on its own line, so the markup ends with a newline after the last
    // </div>. Being constexpr, the view's length is fixed at compile time and counts chars, not
    // visible characters: each emoji and box-drawing glyph adds several to size().
    return markup;
}
