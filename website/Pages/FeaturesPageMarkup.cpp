/*
 * Keeps the features page's HTML as one compile-time string literal and returns a view of it,
 * which FeaturesPage::get_markup copies into a std::string for each rendering. The page is static:
 * apart from its root velt-id "features-page" it has no outlet and no live action, and its one
 * link leads to "/demo". Every velt-action, velt-target, velt-global and velt-template-outlet it
 * mentions is escaped text inside code samples or plain words in headings and paragraphs, shown to
 * the reader rather than acted on. Changing what the page says means editing only the literal
 * below.
 */
#include "FeaturesPageMarkup.hpp"

// Each call returns a view of the same literal. String literals have static storage duration, so
// the view stays valid for the whole program and costs no allocation; the caller decides when to
// copy it. The function keeps no other state, so calling it any number of times, in any order and
// from any request, gives the same text.
std::string_view features_page_markup()
{
    // The html delimiter ends the literal only at )html", so a later sample containing )" (a C++
    // raw string, for instance) cannot end it early. The samples write <, > and -> as &lt;, &gt;
    // and -&gt;, and the "Outlets &amp; Children" heading writes & as &amp;, so the browser prints
    // them. The paragraph under "Template Outlets" escapes &lt;velt-template-outlet&gt; on
    // purpose: written with plain angle brackets it would become a real element in the page
    // instead of the word the reader should see. The same holds for the attribute samples in the
    // HTMX block.
    static constexpr std::string_view markup = R"html(<div velt-id="features-page" class="section">
  <div class="container">
    <div class="section-header">
      <h1>Features</h1>
      <p>Velt brings components, htmx and dependency injection together, so that a C++ program can serve rich, interactive pages from the server.</p>
    </div>

    <section class="demo-section">
      <h2>🧩 Component-Based Architecture</h2>
      <p>Every part of a page is a component: a class that owns its markup, fills it with its data and answers the actions that the browser sends it.</p>
      <div class="features-grid">
        <div class="feature-card">
          <div class="feature-icon purple">📦</div>
          <h3>Encapsulated State</h3>
          <p>A component keeps its data and its markup together, so each piece of the page can be understood, tested and reused on its own.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon blue">🔗</div>
          <h3>Outlets &amp; Children</h3>
          <p>Components place other components into named outlets of their markup and render them in order, building pages from small parts.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon green">♻</div>
          <h3>Lifecycle Hooks</h3>
          <p>Override prepare to fill the markup before it renders, and handle_action to change state when the browser calls an action.</p>
        </div>
      </div>
    </section>

    <section class="demo-section">
      <h2>⚡ HTMX Integration</h2>
      <p>Velt speaks htmx for you. A few attributes in your markup become htmx requests to your components, with the right targets and out-of-band swaps.</p>
      <div class="code-block">
        <div class="code-header">
          <div class="code-dots">
            <div class="code-dot red"></div>
            <div class="code-dot yellow"></div>
            <div class="code-dot green"></div>
          </div>
          <span class="code-lang">HTML with Velt Attributes</span>
        </div>
        <pre><code>&lt;!-- Calls this component's Save action and swaps the result into the panel --&gt;
&lt;button velt-action=":Save" velt-target="panel"&gt;Save&lt;/button&gt;
&lt;div velt-id="panel"&gt;&lt;/div&gt;

&lt;!-- Sends the form to the Subscribe action of another component --&gt;
&lt;form velt-action="NewsletterForm:Subscribe"&gt;
  &lt;input name="email" type="email"&gt;
  &lt;button type="submit"&gt;Subscribe&lt;/button&gt;
&lt;/form&gt;

&lt;!-- Updated everywhere on the page whenever any response carries it --&gt;
&lt;span velt-global="cart-count"&gt;3&lt;/span&gt;</code></pre>
      </div>
      <div class="features-grid">
        <div class="feature-card">
          <div class="feature-icon purple">🎯</div>
          <h3>velt-action</h3>
          <p>Names a component and one of its actions; Velt turns it into an htmx request to that component.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon blue">🔍</div>
          <h3>velt-target</h3>
          <p>Points at another element through its velt-id reference, and the response replaces that element instead of the one clicked.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon green">🌐</div>
          <h3>velt-global</h3>
          <p>Marks an element that every response can update out of band, wherever it sits on the page.</p>
        </div>
      </div>
    </section>

    <section class="demo-section">
      <h2>💉 Dependency Injection</h2>
      <p>Wendrift, the dependency-injection container of the stack, hands every component the services it needs, with singleton, scoped and transient lifecycles.</p>
      <div class="code-block">
        <div class="code-header">
          <div class="code-dots">
            <div class="code-dot red"></div>
            <div class="code-dot yellow"></div>
            <div class="code-dot green"></div>
          </div>
          <span class="code-lang">C++</span>
        </div>
        <pre><code>class TodoList : public Velt::Component {
    // Injected while the container creates the component
    std::shared_ptr&lt;TodoStore&gt; store_ = Wendrift::inject&lt;TodoStore&gt;();
    std::shared_ptr&lt;UserSession&gt; session_ = Wendrift::inject&lt;UserSession&gt;();
    std::shared_ptr&lt;Velt::ComponentFactory&gt; factory_ = Wendrift::inject&lt;Velt::ComponentFactory&gt;();
    // ...
};

application-&gt;add_singleton&lt;TodoStore&gt;();    // one for the whole process
application-&gt;add_scoped&lt;UserSession&gt;();     // one per request
application-&gt;add_transient&lt;TodoList&gt;();     // a new one each time</code></pre>
      </div>
    </section>

    <section class="demo-section">
      <h2>📄 Page Templates</h2>
      <p>Pages render inside templates chosen by the start of their route, so every page shares its layout without repeating it.</p>
      <div class="features-grid">
        <div class="feature-card">
          <div class="feature-icon purple">🏗</div>
          <h3>Nested Layouts</h3>
          <p>Templates nest inside one another, from the site's frame down to the layout of one part of the site.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon blue">📍</div>
          <h3>Route-Based</h3>
          <p>Each template is registered with a route prefix and wraps exactly the pages whose routes begin with it.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon green">🔌</div>
          <h3>Template Outlets</h3>
          <p>The &lt;velt-template-outlet&gt; element marks where the child content renders inside a template.</p>
        </div>
      </div>
    </section>

    <section class="demo-section">
      <h2>🚀 High Performance</h2>
      <p>Harrowick serves every page from native code, compresses responses on the fly and keeps static resources in memory, ready to send.</p>
      <div class="stats-grid">
        <div class="stat-card">
          <div class="stat-value">Native</div>
          <div class="stat-label">Code Execution</div>
        </div>
        <div class="stat-card">
          <div class="stat-value">Brotli</div>
          <div class="stat-label">Compression</div>
        </div>
        <div class="stat-card">
          <div class="stat-value">Zero</div>
          <div class="stat-label">JavaScript Required</div>
        </div>
        <div class="stat-card">
          <div class="stat-value">Fast</div>
          <div class="stat-label">Resource Loading</div>
        </div>
      </div>
    </section>

    <div class="text-center">
      <h2>Ready to Build?</h2>
      <p>See components, actions and shared state at work in the live demo.</p>
      <div class="hero-actions">
        <a href="/demo" class="btn btn-primary">Try Live Demo</a>
      </div>
    </div>
  </div>
</div>
)html";
    // The closing delimiter stands on its own line, so the markup ends with a newline after the
    // root's </div>. The view's size, fixed at compile time, counts chars, so each emoji heading
    // adds several bytes rather than one.
    return markup;
}
