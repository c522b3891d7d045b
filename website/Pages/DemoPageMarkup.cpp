/*
 * Holds the demo page's markup as one constant raw string. In order it has a header, then the
 * aurora section with four action buttons. Below that come a canvas and a figures block, each
 * polling its own endpoint every 5 seconds. Then the counter section with three buttons, an
 * explanatory section with a static code sample, and links to the features and ecosystem pages.
 * DemoPage fills and changes only the elements named here by velt-id; the string itself never
 * changes.
 */
#include "DemoPageMarkup.hpp"

// Returns a view of static storage, valid for the program's whole life; get_markup copies it into
// a new std::string for each render.
std::string_view demo_page_markup()
{
    // The root's velt-id "demo-page" is the velt-target of all seven buttons, and
    // hx-swap="outerHTML" replaces that whole root with the page rendered after the action. The
    // new root carries the same id again, so the buttons keep working. A ":Name" action names one
    // of this page's own actions, while "AuroraCanvasEndpoint:Poll" and "AuroraStatsEndpoint:Poll"
    // name other classes. The canvas swaps innerHTML, so only its waves change and its polling
    // attributes stay. The figures block swaps outerHTML, and the stats fragment's answer brings
    // its own polling attributes.
    static constexpr std::string_view markup = R"html(<div velt-id="demo-page" class="section">
  <div class="container">
    <div class="section-header">
      <h1>Interactive Demo</h1>
      <p>A live aurora borealis, simulated on the server and shared by every visitor. Each change you make is seen by everyone watching.</p>
    </div>

    <section class="demo-section">
      <div class="demo-header">
        <h2>🌌 Live Aurora Borealis</h2>
        <p style="color: var(--color-text-muted);">Generated on the server and polled by your browser every 5 seconds.</p>
        <div class="demo-controls">
          <button class="demo-btn" velt-action=":BoostSolarWind" velt-target="demo-page" hx-swap="outerHTML">🌞 Boost Solar Wind</button>
          <button class="demo-btn" velt-action=":CalmAurora" velt-target="demo-page" hx-swap="outerHTML">🌙 Calm Aurora</button>
          <button class="demo-btn" velt-action=":ShiftColors" velt-target="demo-page" hx-swap="outerHTML">🎨 Shift Colors</button>
          <button class="demo-btn" velt-action=":AddWave" velt-target="demo-page" hx-swap="outerHTML">🌊 Add Wave</button>
        </div>
      </div>

      <div class="aurora-canvas" velt-id="aurora-canvas" velt-action="AuroraCanvasEndpoint:Poll" hx-trigger="every 5s" hx-swap="innerHTML transition:true">
        <velt-outlet velt-id="aurora-waves"></velt-outlet>
      </div>

      <div class="aurora-stats" velt-id="aurora-stats" velt-action="AuroraStatsEndpoint:Poll" hx-trigger="every 5s" hx-swap="outerHTML transition:true">
        <div class="aurora-stat">
          <div class="aurora-stat-value" velt-id="solar-wind"></div>
          <div class="aurora-stat-label">Solar Wind</div>
        </div>
        <div class="aurora-stat">
          <div class="aurora-stat-value" velt-id="wave-count"></div>
          <div class="aurora-stat-label">Waves</div>
        </div>
        <div class="aurora-stat">
          <div class="aurora-stat-value" velt-id="intensity"></div>
          <div class="aurora-stat-label">Intensity</div>
        </div>
        <div class="aurora-stat">
          <div class="aurora-stat-value" velt-id="color-mode"></div>
          <div class="aurora-stat-label">Color Mode</div>
        </div>
      </div>

      <p style="text-align: center; color: var(--color-text-muted); margin-top: 1.5rem;">The aurora updates every 5 seconds. Try the controls above and watch it change for everyone.</p>
    </section>

    <section class="demo-section">
      <h2>🔢 Simple Counter</h2>
      <p>A minimal example of component state and actions: each button calls an action on the server, which answers with the updated page.</p>
      <div style="display: flex; justify-content: center; margin: 2rem 0;">
        <div class="stat-card" style="min-width: 200px;">
          <div class="stat-value" velt-id="counter-value"></div>
          <div class="stat-label">Current Count</div>
        </div>
      </div>
      <div style="display: flex; justify-content: center; gap: 1rem;">
        <button class="demo-btn" velt-action=":Decrement" velt-target="demo-page" hx-swap="outerHTML">− Decrement</button>
        <button class="demo-btn" velt-action=":Reset" velt-target="demo-page" hx-swap="outerHTML">↺ Reset</button>
        <button class="demo-btn" velt-action=":Increment" velt-target="demo-page" hx-swap="outerHTML">+ Increment</button>
      </div>
    </section>

    <section class="demo-section">
      <h2>⚙ How It Works</h2>
      <p>The whole demo is rendered on the server; the browser only follows the htmx attributes that Velt writes into the markup.</p>
      <div class="features-grid">
        <div class="feature-card">
          <div class="feature-icon purple">🔄</div>
          <h3>Server Polling</h3>
          <p>The canvas and the figures ask the server for fresh aurora data every few seconds, and each answer replaces the old one.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon blue">⚡</div>
          <h3>Shared State</h3>
          <p>One aurora lives in a singleton service, shared by all visitors: what one of them changes, all of them see.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon green">🎨</div>
          <h3>CSS Gradients</h3>
          <p>Each wave is a gradient strip whose position, colours and opacity the server generates as CSS custom properties.</p>
        </div>
      </div>
      <div class="code-block">
        <div class="code-header">
          <div class="code-dots">
            <div class="code-dot red"></div>
            <div class="code-dot yellow"></div>
            <div class="code-dot green"></div>
          </div>
          <span class="code-lang">HTML</span>
        </div>
        <pre><code>&lt;!-- Asks the canvas component for new waves every 5 seconds --&gt;
&lt;div velt-action="AuroraCanvasEndpoint:Poll"
     hx-trigger="every 5s" hx-swap="innerHTML"&gt;
  &lt;velt-outlet velt-id="aurora-waves"&gt;&lt;/velt-outlet&gt;
&lt;/div&gt;

&lt;!-- Runs this page's AddWave action and replaces the page with the answer --&gt;
&lt;button velt-action=":AddWave" velt-target="demo-page"
        hx-swap="outerHTML"&gt;Add Wave&lt;/button&gt;</code></pre>
      </div>
    </section>

    <div class="text-center">
      <h2>Want to Learn More?</h2>
      <p>Read about everything the framework offers, or see how the three libraries fit together.</p>
      <div class="hero-actions">
        <a href="/features" class="btn btn-primary">View Features</a>
        <a href="/ecosystem" class="btn btn-secondary">See Ecosystem</a>
      </div>
    </div>
  </div>
</div>
)html";
    // The ids "aurora-waves", "solar-wind", "wave-count", "intensity", "color-mode" and
    // "counter-value" must stay as written, since fill_waves and write_figures fetch them by name.
    // The feature cards and code block in the last section are plain HTML rather than components.
    // The sample inside its code element is escaped with &lt; and &gt;, so it shows as text
    // instead of becoming live polling markup.
    return markup;
}
