/*
 * Stores the freedom page's HTML as one compile-time string literal and returns a view of it;
 * FreedomPage::get_markup copies the view into a std::string at each rendering. The page is
 * entirely static text: it has its root velt-id "freedom-page" but no outlet, no velt-action and
 * no escaped code sample. Its only links point to "/demo" and "/features". Changing the page means
 * editing only the literal below; no other code depends on its inner elements.
 */
#include "FreedomPageMarkup.hpp"

// Returns a view of the same literal on every call. Because a string literal lives for the whole
// program, the view never dangles and may be stored or copied freely, and no memory is allocated
// here. The function holds no state, so its result is the same for every request.
std::string_view freedom_page_markup()
{
    // The html delimiter means only )html" closes the literal, so quotation marks, parentheses and
    // )" may all appear in the text without escaping. The typographic quotes around the quotation
    // and the keycap emoji such as 0️⃣ are written directly, not as HTML entities; a keycap is a
    // digit followed by further code points, so size() grows by several chars for each one shown.
    // The four freedom cards are numbered from 0 to 3 in their headings, and their icons must
    // follow the same numbering if cards are added or moved.
    static constexpr std::string_view markup = R"html(<div velt-id="freedom-page" class="section">
  <div class="container">
    <section class="freedom-section">
      <div class="freedom-icon">🕊</div>
      <h1>Free as in Freedom</h1>
      <p>Harrowick, Wendrift and Velt are free software. You may run them, study them, change them and share them, for any purpose and with anyone.</p>
    </section>

    <section class="section">
      <div class="section-header">
        <h2>The Four Essential Freedoms</h2>
        <p>The Free Software Foundation's definition of free software names four freedoms that every user of a program should have.</p>
      </div>
      <div class="features-grid">
        <div class="feature-card">
          <div class="feature-icon purple">0️⃣</div>
          <h3>Freedom 0</h3>
          <p><strong>The freedom to run the program as you wish, for any purpose.</strong> Build any site with Velt, commercial or not, without asking anyone.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon blue">1️⃣</div>
          <h3>Freedom 1</h3>
          <p><strong>The freedom to study how the program works and change it.</strong> Every line of the three libraries is open to read and adapt to your needs.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon green">2️⃣</div>
          <h3>Freedom 2</h3>
          <p><strong>The freedom to redistribute copies so you can help others.</strong> Ship the libraries with your application or pass them on to a friend.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon purple">3️⃣</div>
          <h3>Freedom 3</h3>
          <p><strong>The freedom to distribute copies of your modified versions.</strong> Share your improvements to Velt so that the whole community gains from them.</p>
        </div>
      </div>
    </section>

    <section class="demo-section">
      <h2>💚 Why Free Software Matters</h2>
      <div class="features-grid">
        <div class="feature-card">
          <h3>🔓 Transparency</h3>
          <p>You can see exactly what the code that serves your users does; nothing is hidden behind a binary.</p>
        </div>
        <div class="feature-card">
          <h3>🛡 Security</h3>
          <p>Anyone can audit the code, and flaws are found and fixed in the open instead of waiting on a vendor.</p>
        </div>
        <div class="feature-card">
          <h3>📚 Learning</h3>
          <p>Reading how a web server, a container and a component framework are built is one of the best ways to learn.</p>
        </div>
        <div class="feature-card">
          <h3>🌐 Community</h3>
          <p>Users become contributors, and the libraries grow with the needs of the people who use them.</p>
        </div>
        <div class="feature-card">
          <h3>♾ Longevity</h3>
          <p>Your application never depends on a company's plans: the code stays available for as long as someone cares for it.</p>
        </div>
        <div class="feature-card">
          <h3>⚖ Ethics</h3>
          <p>Software that respects its users' freedom treats them as partners, not as customers to be locked in.</p>
        </div>
      </div>
    </section>

    <section class="section">
      <div class="section-header">
        <h2>📜 Licensing</h2>
        <p>Each library is offered under terms that keep it free for everyone who receives it.</p>
      </div>
      <div class="ecosystem-grid">
        <div class="ecosystem-card velt">
          <h3><div class="ecosystem-logo">V</div>Velt</h3>
          <p>Velt is offered under a copyleft licence for libraries: you may link it into programs under any licence.</p>
          <p>Changes to Velt itself must be shared under the same terms, so improvements return to everyone.</p>
        </div>
        <div class="ecosystem-card harrowick">
          <h3><div class="ecosystem-logo">H</div>Harrowick</h3>
          <p>Harrowick is offered under the same library copyleft, so your site's code remains yours to license as you choose.</p>
          <p>Whoever distributes a modified Harrowick passes on the source of those modifications.</p>
        </div>
        <div class="ecosystem-card wendrift">
          <h3><div class="ecosystem-logo">W</div>Wendrift</h3>
          <p>Wendrift is offered under the same terms as its sister libraries, usable from any application.</p>
          <p>The container stays free in every copy and every version that anyone distributes.</p>
        </div>
      </div>
    </section>

    <section class="demo-section">
      <h2>🤝 Contributing</h2>
      <p>The libraries are made by the people who use them. However you like to help, there is a place for you.</p>
      <div class="features-grid">
        <div class="feature-card">
          <div class="feature-icon blue">💻</div>
          <h3>Code</h3>
          <p>Fix a bug, add a feature or make a page faster: every change is reviewed in the open.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon green">📝</div>
          <h3>Documentation</h3>
          <p>Explain what you learned, write a guide or improve an example so the next developer starts faster.</p>
        </div>
        <div class="feature-card">
          <div class="feature-icon purple">🐛</div>
          <h3>Testing</h3>
          <p>Try the libraries on your own projects and report what breaks, with the steps that show it.</p>
        </div>
      </div>
    </section>

    <section class="demo-section">
      <blockquote class="pull-quote">
        <p>“Free software is a matter of liberty, not price. To understand the concept, you should think of free as in free speech, not as in free beer.”</p>
        <cite>— Richard Stallman</cite>
      </blockquote>
    </section>

    <div class="text-center">
      <h2>Join the Community</h2>
      <p>Try the libraries, read their code and help make them better for everyone.</p>
      <div class="hero-actions">
        <a href="/demo" class="btn btn-primary">Try Demo</a>
        <a href="/features" class="btn btn-secondary">Explore Features</a>
      </div>
    </div>
  </div>
</div>
)html";
    // The closing delimiter is on its own line, so the markup ends with a newline after the root's
    // closing </div>, and that newline reaches the caller's copy too.
    return markup;
}
