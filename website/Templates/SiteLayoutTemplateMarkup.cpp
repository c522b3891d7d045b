/*
 * Holds the site layout as one HTML document in a static raw string literal and returns a view of
 * it; the text lives for the whole program, so callers may keep the view. MarkupTest checks this
 * structure closely, so a change here usually needs a matching change to its layout row.
 */
#include "SiteLayoutTemplateMarkup.hpp"

std::string_view site_layout_template_markup()
{
    // The html raw-string delimiter lets the markup hold quotes and backslashes unescaped, as long
    // as it never contains the closing sequence )html" itself. The empty data: icon keeps browsers
    // from asking for a favicon. The script names htmx.js only through velt-res and stays empty.
    // Body keeps exactly three children, and the template outlet must stay single and empty. Every
    // internal href must be one of the site's routes, and external links use https with
    // rel=external.
    static constexpr std::string_view markup = R"html(<!DOCTYPE html>
<html lang="en">
<head>
  <meta charset="UTF-8">
  <meta name="viewport" content="width=device-width, initial-scale=1.0">
  <title>Velt — Server-Rendered Components for C++</title>
  <meta name="description" content="Velt is a component-based web framework for C++ with htmx integration, dependency injection and reactive templates.">
  <link rel="icon" href="data:,">
  <link rel="stylesheet" href="/styles/main.css">
  <script velt-res="htmx.js"></script>
</head>
<body>
  <header class="site-header">
    <div class="header-content">
      <a href="/" class="logo"><div class="logo-icon">⚡</div>Velt</a>
      <nav>
        <ul class="nav-links">
          <li><a href="/features">Features</a></li>
          <li><a href="/ecosystem">Ecosystem</a></li>
          <li><a href="/demo">Demo</a></li>
          <li><a href="/freedom">Freedom</a></li>
        </ul>
      </nav>
      <a href="/demo" class="nav-cta">Try Demo</a>
    </div>
  </header>

  <main>
    <velt-template-outlet></velt-template-outlet>
  </main>

  <footer class="site-footer">
    <div class="container">
      <div class="footer-content">
        <div class="footer-brand">
          <a href="/" class="logo"><div class="logo-icon">⚡</div>Velt</a>
          <p>Server-rendered components for C++: fast native pages, made interactive with htmx and wired together by dependency injection.</p>
        </div>
        <div class="footer-section">
          <h4>Framework</h4>
          <ul class="footer-links">
            <li><a href="/features">Features</a></li>
            <li><a href="/ecosystem">Ecosystem</a></li>
            <li><a href="/demo">Live Demo</a></li>
          </ul>
        </div>
        <div class="footer-section">
          <h4>Ecosystem</h4>
          <ul class="footer-links">
            <li><a href="/ecosystem">Harrowick</a></li>
            <li><a href="/ecosystem">Wendrift</a></li>
            <li><a href="/ecosystem">Velt</a></li>
          </ul>
        </div>
        <div class="footer-section">
          <h4>Community</h4>
          <ul class="footer-links">
            <li><a href="/freedom">Free Software</a></li>
            <li><a href="https://git.example.org/velt" rel="external">Source Code</a></li>
          </ul>
        </div>
      </div>
      <div class="footer-bottom">
        <p>Velt, Harrowick and Wendrift are free software, written by their community and shared with everyone.</p>
        <div class="footer-social">
          <a href="https://git.example.org/velt" rel="external" title="Source code">⌨</a>
        </div>
      </div>
    </div>
  </footer>
</body>
</html>
)html";
    return markup;
}
