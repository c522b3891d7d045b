/*
 * Supplies the site's whole stylesheet as one constant string. main_stylesheet returns a view of a
 * static constant, so every call yields the same characters with no allocation, and the view stays
 * valid for the whole program. The CSS defines custom properties first: palette scales, semantic
 * colours, spacing, radii, shadows and transitions. A dark colour scheme then reassigns only the
 * semantic colours. Next come the base elements, layout, header, hero, buttons, the several card
 * kinds, the demo and aurora blocks, code blocks, footer, narrow screens and utility classes.
 */
#include "MainStylesheet.hpp"

// The view covers exactly the literal's characters, and its size excludes the terminating null.
// Callers should therefore pass data() together with size() rather than use it as a C string.
std::string_view main_stylesheet()
{
    // The raw string's css delimiter lets the text hold quotes and parentheses freely; the literal
    // ends only at a closing parenthesis followed by css and a quote. The dark-scheme blocks
    // reassign only the --color-* properties, so every rule that reads them switches by itself.
    // Rules that name palette steps such as --gray-900 directly look the same in both schemes, and
    // the header, hero glow and freedom block each need their own dark override.
    static constexpr std::string_view text = R"css(/* Velt website stylesheet */

:root {
  --purple-50: #faf5ff;
  --purple-100: #f3e8ff;
  --purple-200: #e9d5ff;
  --purple-300: #d8b4fe;
  --purple-400: #c084fc;
  --purple-500: #a855f7;
  --purple-600: #9333ea;
  --purple-700: #7c3aed;
  --purple-800: #6b21a8;
  --purple-900: #581c87;
  --purple-950: #3b0764;

  --blue-50: #eff6ff;
  --blue-100: #dbeafe;
  --blue-200: #bfdbfe;
  --blue-300: #93c5fd;
  --blue-400: #60a5fa;
  --blue-500: #3b82f6;
  --blue-600: #2563eb;
  --blue-700: #1d4ed8;
  --blue-800: #1e40af;
  --blue-900: #1e3a8a;
  --blue-950: #172554;

  --green-50: #f0fdf4;
  --green-100: #dcfce7;
  --green-200: #bbf7d0;
  --green-300: #86efac;
  --green-400: #4ade80;
  --green-500: #22c55e;
  --green-600: #16a34a;
  --green-700: #15803d;
  --green-800: #166534;
  --green-900: #14532d;
  --green-950: #052e16;

  --gray-50: #fafafa;
  --gray-100: #f4f4f5;
  --gray-200: #e4e4e7;
  --gray-300: #d4d4d8;
  --gray-400: #a1a1aa;
  --gray-500: #71717a;
  --gray-600: #52525b;
  --gray-700: #3f3f46;
  --gray-800: #27272a;
  --gray-900: #18181b;
  --gray-950: #09090b;

  --color-primary: var(--purple-700);
  --color-primary-hover: var(--purple-800);
  --color-primary-light: var(--purple-100);
  --color-primary-lighter: var(--purple-50);
  --color-secondary: var(--blue-600);
  --color-secondary-hover: var(--blue-700);
  --color-secondary-light: var(--blue-100);
  --color-accent: var(--green-500);
  --color-accent-hover: var(--green-600);
  --color-accent-light: var(--green-100);
  --color-bg: #ffffff;
  --color-bg-secondary: var(--gray-50);
  --color-surface: #ffffff;
  --color-text: var(--gray-900);
  --color-text-secondary: var(--gray-600);
  --color-text-muted: var(--gray-400);
  --color-border: var(--gray-200);

  --font-sans: "Inter", -apple-system, BlinkMacSystemFont, "Segoe UI", Roboto, Ubuntu, Cantarell, "Noto Sans", sans-serif;
  --font-mono: "JetBrains Mono", "Fira Code", monospace;

  --space-1: 0.25rem;
  --space-2: 0.5rem;
  --space-3: 0.75rem;
  --space-4: 1rem;
  --space-6: 1.5rem;
  --space-8: 2rem;
  --space-12: 3rem;
  --space-16: 4rem;
  --space-24: 6rem;

  --radius-sm: 0.25rem;
  --radius-md: 0.5rem;
  --radius-lg: 0.75rem;
  --radius-xl: 1rem;
  --radius-2xl: 1.5rem;
  --radius-full: 9999px;

  --shadow-sm: 0 1px 2px 0 rgba(0, 0, 0, 0.05);
  --shadow-md: 0 4px 6px -1px rgba(0, 0, 0, 0.1), 0 2px 4px -2px rgba(0, 0, 0, 0.1);
  --shadow-lg: 0 10px 15px -3px rgba(0, 0, 0, 0.1), 0 4px 6px -4px rgba(0, 0, 0, 0.1);
  --shadow-xl: 0 20px 25px -5px rgba(0, 0, 0, 0.1), 0 8px 10px -6px rgba(0, 0, 0, 0.1);
  --shadow-glow-purple: 0 0 40px rgba(124, 58, 237, 0.3);
  --shadow-glow-blue: 0 0 40px rgba(37, 99, 235, 0.3);
  --shadow-glow-green: 0 0 40px rgba(34, 197, 94, 0.3);

  --transition-fast: 150ms ease;
  --transition-base: 200ms ease;
  --transition-slow: 300ms ease;
}

@media (prefers-color-scheme: dark) {
  :root {
    --color-primary: var(--purple-400);
    --color-primary-hover: var(--purple-300);
    --color-primary-light: var(--purple-900);
    --color-primary-lighter: var(--purple-50);
    --color-secondary: var(--blue-400);
    --color-secondary-hover: var(--blue-300);
    --color-secondary-light: var(--blue-900);
    --color-accent: var(--green-400);
    --color-accent-hover: var(--green-300);
    --color-accent-light: var(--green-900);
    --color-bg: var(--gray-900);
    --color-bg-secondary: var(--gray-800);
    --color-surface: var(--gray-800);
    --color-text: var(--gray-50);
    --color-text-secondary: var(--gray-300);
    --color-text-muted: var(--gray-500);
    --color-border: var(--gray-700);
  }
}

/* Base */

*,
*::before,
*::after {
  box-sizing: border-box;
  margin: 0;
  padding: 0;
}

html {
  scroll-behavior: smooth;
}

body {
  font-family: var(--font-sans);
  font-size: 16px;
  line-height: 1.6;
  color: var(--color-text);
  background: var(--color-bg);
  -webkit-font-smoothing: antialiased;
}

img,
svg {
  display: block;
  max-width: 100%;
}

/* Typography */

h1,
h2,
h3,
h4 {
  font-weight: 700;
  line-height: 1.2;
  color: var(--color-text);
}

h1 {
  font-size: 3rem;
  letter-spacing: -0.02em;
}

h2 {
  font-size: 2.25rem;
  letter-spacing: -0.01em;
}

h3 {
  font-size: 1.5rem;
}

h4 {
  font-size: 1.25rem;
}

p {
  color: var(--color-text-secondary);
}

a {
  color: var(--color-primary);
  text-decoration: none;
  transition: color var(--transition-fast);
}

a:hover {
  color: var(--color-primary-hover);
}

code {
  font-family: var(--font-mono);
  font-size: 0.875em;
  padding: 0.125rem 0.375rem;
  background: var(--color-primary-light);
  border-radius: var(--radius-sm);
}

pre {
  font-family: var(--font-mono);
  font-size: 0.875rem;
  line-height: 1.7;
  color: var(--gray-100);
  background: var(--gray-900);
  padding: var(--space-6);
  border-radius: var(--radius-lg);
  overflow-x: auto;
}

pre code {
  padding: 0;
  background: none;
  color: inherit;
  font-size: inherit;
}

blockquote {
  border-left: 4px solid var(--color-primary);
  padding-left: var(--space-6);
}

/* Layout */

.container {
  width: 100%;
  max-width: 1200px;
  margin: 0 auto;
  padding: 0 var(--space-6);
}

.section {
  padding: var(--space-24) 0;
}

.section-header {
  text-align: center;
  margin-bottom: var(--space-12);
}

.section-header h1,
.section-header h2 {
  margin-bottom: var(--space-4);
}

.section-header p {
  max-width: 600px;
  margin: 0 auto;
  font-size: 1.125rem;
}

/* Header and navigation */

.site-header {
  position: sticky;
  top: 0;
  z-index: 100;
  background: rgba(255, 255, 255, 0.8);
  backdrop-filter: blur(12px);
  -webkit-backdrop-filter: blur(12px);
  border-bottom: 1px solid var(--color-border);
}

@media (prefers-color-scheme: dark) {
  .site-header {
    background: rgba(24, 24, 27, 0.8);
  }
}

.header-content {
  display: flex;
  align-items: center;
  justify-content: space-between;
  max-width: 1200px;
  height: 4rem;
  margin: 0 auto;
  padding: 0 var(--space-6);
}

.logo {
  display: flex;
  align-items: center;
  gap: var(--space-2);
  font-size: 1.25rem;
  font-weight: 700;
  color: var(--color-text);
}

.logo:hover {
  color: var(--color-text);
}

.logo-icon {
  display: flex;
  align-items: center;
  justify-content: center;
  width: 32px;
  height: 32px;
  font-size: 1rem;
  color: #ffffff;
  background: linear-gradient(135deg, var(--purple-600), var(--blue-600));
  border-radius: var(--radius-md);
}

.nav-links {
  display: flex;
  gap: var(--space-8);
  list-style: none;
}

.nav-links a {
  position: relative;
  font-weight: 500;
  color: var(--color-text-secondary);
}

.nav-links a::after {
  content: "";
  position: absolute;
  left: 0;
  bottom: -4px;
  width: 0;
  height: 2px;
  background: var(--color-primary);
  transition: width var(--transition-base);
}

.nav-links a:hover {
  color: var(--color-text);
}

.nav-links a:hover::after {
  width: 100%;
}

.nav-cta {
  padding: var(--space-2) var(--space-4);
  font-weight: 600;
  color: #ffffff;
  background: var(--color-primary);
  border-radius: var(--radius-md);
  transition: background var(--transition-fast), box-shadow var(--transition-fast);
}

.nav-cta:hover {
  color: #ffffff;
  background: var(--color-primary-hover);
  box-shadow: var(--shadow-glow-purple);
}

/* Hero */

.hero {
  position: relative;
  padding: var(--space-24) 0 var(--space-16);
  text-align: center;
  overflow: hidden;
}

.hero::before {
  content: "";
  position: absolute;
  inset: -50%;
  z-index: -1;
  background:
    radial-gradient(circle at 30% 40%, rgba(124, 58, 237, 0.15), transparent 40%),
    radial-gradient(circle at 70% 60%, rgba(37, 99, 235, 0.12), transparent 40%),
    radial-gradient(circle at 50% 80%, rgba(34, 197, 94, 0.1), transparent 40%);
  animation: hero-glow 20s ease-in-out infinite;
}

@media (prefers-color-scheme: dark) {
  .hero::before {
    background:
      radial-gradient(circle at 30% 40%, rgba(192, 132, 252, 0.2), transparent 40%),
      radial-gradient(circle at 70% 60%, rgba(96, 165, 250, 0.16), transparent 40%),
      radial-gradient(circle at 50% 80%, rgba(74, 222, 128, 0.12), transparent 40%);
  }
}

@keyframes hero-glow {
  0%,
  100% {
    transform: translate(0, 0) rotate(0deg);
  }
  33% {
    transform: translate(3%, -2%) rotate(1deg);
  }
  66% {
    transform: translate(-2%, 3%) rotate(-1deg);
  }
}

.hero-badge {
  display: inline-block;
  margin-bottom: var(--space-6);
  padding: var(--space-1) var(--space-4);
  font-size: 0.875rem;
  font-weight: 600;
  color: var(--color-primary);
  background: var(--color-primary-light);
  border-radius: var(--radius-full);
}

.hero h1 {
  max-width: 900px;
  margin: 0 auto var(--space-6);
  font-size: 4rem;
  line-height: 1.1;
  background: linear-gradient(135deg, var(--purple-600), var(--blue-600), var(--green-500));
  -webkit-background-clip: text;
  background-clip: text;
  -webkit-text-fill-color: transparent;
  color: transparent;
}

.hero-subtitle {
  max-width: 700px;
  margin: 0 auto var(--space-8);
  font-size: 1.25rem;
}

.hero-actions {
  display: flex;
  flex-wrap: wrap;
  gap: var(--space-4);
  justify-content: center;
  margin-top: var(--space-8);
}

/* Buttons */

.btn {
  display: inline-flex;
  align-items: center;
  gap: var(--space-2);
  padding: var(--space-3) var(--space-6);
  font-family: inherit;
  font-size: 1rem;
  font-weight: 600;
  border: 2px solid transparent;
  border-radius: var(--radius-lg);
  cursor: pointer;
  transition: transform var(--transition-base), box-shadow var(--transition-base),
    background var(--transition-base), color var(--transition-base), border-color var(--transition-base);
}

.btn-primary {
  color: #ffffff;
  background: linear-gradient(135deg, var(--purple-700), var(--blue-600));
}

.btn-primary:hover {
  color: #ffffff;
  transform: translateY(-2px);
  box-shadow: var(--shadow-glow-purple);
}

.btn-secondary {
  color: var(--color-text);
  background: transparent;
  border-color: var(--color-border);
}

.btn-secondary:hover {
  color: var(--color-primary);
  border-color: var(--color-primary);
}

.btn-accent {
  color: #ffffff;
  background: linear-gradient(135deg, var(--green-500), var(--green-600));
}

.btn-accent:hover {
  color: #ffffff;
  transform: translateY(-2px);
  box-shadow: var(--shadow-glow-green);
}

/* Feature cards */

.features-grid {
  display: grid;
  grid-template-columns: repeat(auto-fit, minmax(300px, 1fr));
  gap: var(--space-6);
}

.feature-card {
  padding: var(--space-8);
  background: var(--color-surface);
  border: 1px solid var(--color-border);
  border-radius: var(--radius-xl);
  box-shadow: var(--shadow-sm);
  transition: transform var(--transition-base), box-shadow var(--transition-base);
}

.feature-card:hover {
  transform: translateY(-4px);
  box-shadow: var(--shadow-lg);
}

.feature-card h3 {
  margin-bottom: var(--space-2);
  font-size: 1.25rem;
}

.feature-icon {
  display: flex;
  align-items: center;
  justify-content: center;
  width: 48px;
  height: 48px;
  margin-bottom: var(--space-4);
  font-size: 1.5rem;
  font-weight: 700;
  border-radius: var(--radius-lg);
}

.feature-icon.purple {
  background: var(--purple-100);
  color: var(--purple-600);
}

.feature-icon.blue {
  background: var(--blue-100);
  color: var(--blue-600);
}

.feature-icon.green {
  background: var(--green-100);
  color: var(--green-600);
}

/* Ecosystem cards */

.ecosystem-grid {
  display: grid;
  grid-template-columns: repeat(auto-fit, minmax(350px, 1fr));
  gap: var(--space-8);
  margin-bottom: var(--space-16);
}

.ecosystem-card {
  position: relative;
  padding: var(--space-8);
  background: var(--color-surface);
  border: 1px solid var(--color-border);
  border-radius: var(--radius-xl);
  overflow: hidden;
  box-shadow: var(--shadow-md);
}

.ecosystem-card::before {
  content: "";
  position: absolute;
  top: 0;
  left: 0;
  right: 0;
  height: 4px;
  background: var(--color-primary);
}

.ecosystem-card.harrowick::before {
  background: linear-gradient(90deg, var(--blue-600), var(--blue-400));
}

.ecosystem-card.wendrift::before {
  background: linear-gradient(90deg, var(--green-600), var(--green-400));
}

.ecosystem-card.velt::before {
  background: linear-gradient(90deg, var(--purple-700), var(--purple-400));
}

.ecosystem-card h3 {
  display: flex;
  align-items: center;
  gap: var(--space-3);
  margin-bottom: var(--space-4);
}

.ecosystem-card p {
  margin-bottom: var(--space-4);
}

.ecosystem-logo {
  display: flex;
  align-items: center;
  justify-content: center;
  width: 40px;
  height: 40px;
  font-size: 1.25rem;
  color: #ffffff;
  border-radius: var(--radius-md);
}

.ecosystem-card.harrowick .ecosystem-logo {
  background: var(--blue-600);
}

.ecosystem-card.wendrift .ecosystem-logo {
  background: var(--green-600);
}

.ecosystem-card.velt .ecosystem-logo {
  background: var(--purple-700);
}

.ecosystem-card .tags {
  display: flex;
  flex-wrap: wrap;
  gap: var(--space-2);
  margin-bottom: var(--space-6);
}

.ecosystem-card .tag {
  padding: var(--space-1) var(--space-3);
  font-size: 0.75rem;
  font-weight: 600;
  color: var(--color-text-secondary);
  background: var(--color-bg-secondary);
  border: 1px solid var(--color-border);
  border-radius: var(--radius-full);
}

/* Statistics */

.stats-grid {
  display: grid;
  grid-template-columns: repeat(auto-fit, minmax(200px, 1fr));
  gap: var(--space-6);
}

.stat-card {
  padding: var(--space-8) var(--space-6);
  text-align: center;
  background: var(--color-surface);
  border: 1px solid var(--color-border);
  border-radius: var(--radius-xl);
  box-shadow: var(--shadow-sm);
}

.stat-value {
  font-size: 3rem;
  font-weight: 800;
  line-height: 1.1;
  background: linear-gradient(135deg, var(--purple-600), var(--blue-600));
  -webkit-background-clip: text;
  background-clip: text;
  -webkit-text-fill-color: transparent;
  color: transparent;
}

.stat-label {
  margin-top: var(--space-2);
  font-size: 0.875rem;
  font-weight: 500;
  color: var(--color-text-muted);
}

/* Demo blocks */

.demo-section {
  margin-bottom: var(--space-12);
  padding: var(--space-8);
  background: var(--color-bg-secondary);
  border: 1px solid var(--color-border);
  border-radius: var(--radius-2xl);
}

.demo-section > h2 {
  margin-bottom: var(--space-4);
}

.demo-section > p {
  margin-bottom: var(--space-6);
}

.demo-header {
  margin-bottom: var(--space-6);
}

.demo-header h2 {
  margin-bottom: var(--space-2);
}

.demo-controls {
  display: flex;
  flex-wrap: wrap;
  gap: var(--space-3);
  margin-top: var(--space-4);
}

.demo-btn {
  padding: var(--space-2) var(--space-4);
  font-family: inherit;
  font-size: 0.9375rem;
  font-weight: 600;
  color: var(--color-text);
  background: var(--color-surface);
  border: 2px solid var(--color-border);
  border-radius: var(--radius-md);
  cursor: pointer;
  transition: color var(--transition-fast), border-color var(--transition-fast), background var(--transition-fast);
}

.demo-btn:hover {
  color: var(--color-primary);
  border-color: var(--color-primary);
}

.demo-btn.active {
  color: #ffffff;
  background: var(--color-primary);
  border-color: var(--color-primary);
}

/* Aurora */

.aurora-canvas {
  width: 100%;
  height: 400px;
  background: linear-gradient(180deg, #050510 0%, #0a0a20 50%, #0f0f2a 100%);
  border-radius: var(--radius-xl);
  position: relative;
  overflow: hidden;
  box-shadow: inset 0 0 60px rgba(124, 58, 237, 0.25);
}

.aurora-canvas::before {
  content: "";
  position: absolute;
  inset: 0;
  z-index: 0;
  background-image:
    radial-gradient(1px 1px at 20px 30px, #ffffff, transparent),
    radial-gradient(1px 1px at 40px 70px, #ffffff, transparent),
    radial-gradient(1px 1px at 50px 160px, #ffffff, transparent),
    radial-gradient(1.5px 1.5px at 90px 40px, #ffffff, transparent),
    radial-gradient(1px 1px at 130px 80px, #ffffff, transparent),
    radial-gradient(1.5px 1.5px at 160px 120px, #ffffff, transparent),
    radial-gradient(1px 1px at 180px 20px, #ffffff, transparent),
    radial-gradient(1px 1px at 110px 180px, #ffffff, transparent);
  background-repeat: repeat;
  background-size: 200px 200px;
  animation: twinkle 4s ease-in-out infinite alternate;
}

.aurora-wave {
  position: absolute;
  left: -20%;
  right: -20%;
  height: 80px;
  top: var(--wave-y, 30%);
  background: linear-gradient(90deg,
    transparent 0%,
    var(--wave-color1, #22c55e) 20%,
    var(--wave-color2, #7c3aed) 50%,
    var(--wave-color1, #22c55e) 80%,
    transparent 100%);
  opacity: var(--wave-opacity, 0.5);
  filter: blur(25px);
  z-index: 1;
  animation: aurora-pulse 4s ease-in-out infinite;
  animation-delay: var(--wave-delay, 0s);
  transition: top 2s ease-in-out, opacity 2s ease-in-out;
}

.aurora-wave::after {
  content: "";
  position: absolute;
  inset: -50%;
  background: inherit;
  filter: blur(40px);
  opacity: 0.5;
  animation: aurora-glow 4s ease-in-out infinite alternate;
  animation-delay: var(--wave-delay, 0s);
}

.aurora-stats {
  display: grid;
  grid-template-columns: repeat(auto-fit, minmax(150px, 1fr));
  gap: 1rem;
  margin-top: 1.5rem;
  padding: 1rem;
  background: var(--color-surface);
  border-radius: var(--radius-lg);
}

.aurora-stat {
  text-align: center;
}

.aurora-stat-value {
  font-size: 1.5rem;
  font-weight: 700;
  color: var(--color-primary);
}

.aurora-stat-label {
  font-size: 0.75rem;
  color: var(--color-text-muted);
  text-transform: uppercase;
  letter-spacing: 0.05em;
}

@keyframes twinkle {
  from {
    opacity: 0.5;
  }
  to {
    opacity: 1;
  }
}

@keyframes aurora-pulse {
  0%,
  100% {
    opacity: var(--wave-opacity, 0.5);
    filter: blur(25px);
  }
  50% {
    opacity: calc(var(--wave-opacity, 0.5) * 1.3);
    filter: blur(30px);
  }
}

@keyframes aurora-glow {
  from {
    opacity: 0.3;
    filter: blur(40px);
  }
  to {
    opacity: 0.6;
    filter: blur(60px);
  }
}

/* Freedom blocks */

.freedom-section {
  padding: var(--space-16) var(--space-8);
  text-align: center;
  background: linear-gradient(135deg, var(--green-50), var(--blue-50));
  border: 1px solid var(--green-200);
  border-radius: var(--radius-2xl);
  margin-bottom: var(--space-12);
}

@media (prefers-color-scheme: dark) {
  .freedom-section {
    background: linear-gradient(135deg, var(--green-950), var(--blue-950));
    border-color: var(--green-900);
  }
}

.freedom-section h1,
.freedom-section h2 {
  margin-bottom: var(--space-4);
}

.freedom-section p {
  max-width: 640px;
  margin: 0 auto;
  font-size: 1.125rem;
}

.freedom-icon {
  margin-bottom: var(--space-4);
  font-size: 4rem;
  line-height: 1;
}

.pull-quote {
  max-width: 760px;
  margin: 0 auto;
  font-size: 1.375rem;
  font-style: italic;
  color: var(--color-text);
}

.pull-quote cite {
  display: block;
  margin-top: var(--space-4);
  font-size: 1rem;
  font-style: normal;
  font-weight: 600;
  color: var(--color-text-secondary);
}

/* Code blocks */

.code-block {
  margin: var(--space-6) 0;
  background: var(--gray-900);
  border: 1px solid var(--gray-800);
  border-radius: var(--radius-lg);
  overflow: hidden;
  box-shadow: var(--shadow-lg);
}

.code-block pre {
  margin: 0;
  border-radius: 0;
}

.code-header {
  display: flex;
  align-items: center;
  justify-content: space-between;
  padding: var(--space-3) var(--space-4);
  background: var(--gray-800);
  border-bottom: 1px solid var(--gray-700);
}

.code-lang {
  font-size: 0.75rem;
  font-weight: 600;
  text-transform: uppercase;
  letter-spacing: 0.05em;
  color: var(--gray-400);
}

.code-dots {
  display: flex;
  gap: var(--space-2);
}

.code-dot {
  width: 12px;
  height: 12px;
  border-radius: 50%;
}

.code-dot.red {
  background: #ff5f56;
}

.code-dot.yellow {
  background: #ffbd2e;
}

.code-dot.green {
  background: #27c93f;
}

/* Footer */

.site-footer {
  margin-top: var(--space-16);
  padding: var(--space-16) 0 var(--space-8);
  background: var(--color-bg-secondary);
  border-top: 1px solid var(--color-border);
}

.footer-content {
  display: grid;
  grid-template-columns: 2fr 1fr 1fr 1fr;
  gap: var(--space-12);
  margin-bottom: var(--space-12);
}

.footer-brand p {
  max-width: 320px;
  margin-top: var(--space-4);
  font-size: 0.9375rem;
}

.footer-section h4 {
  margin-bottom: var(--space-4);
  font-size: 0.875rem;
  text-transform: uppercase;
  letter-spacing: 0.05em;
  color: var(--color-text);
}

.footer-links {
  list-style: none;
  display: flex;
  flex-direction: column;
  gap: var(--space-2);
}

.footer-links a {
  color: var(--color-text-secondary);
}

.footer-links a:hover {
  color: var(--color-primary);
}

.footer-bottom {
  display: flex;
  align-items: center;
  justify-content: space-between;
  padding-top: var(--space-8);
  border-top: 1px solid var(--color-border);
  font-size: 0.875rem;
}

.footer-social {
  display: flex;
  gap: var(--space-4);
}

.footer-social a {
  font-size: 1.25rem;
  color: var(--color-text-secondary);
}

.footer-social a:hover {
  color: var(--color-primary);
}

/* Narrow screens */

@media (max-width: 768px) {
  h1 {
    font-size: 2.25rem;
  }

  h2 {
    font-size: 1.75rem;
  }

  .hero h1 {
    font-size: 2.5rem;
  }

  .section {
    padding: var(--space-16) 0;
  }

  .nav-links {
    display: none;
  }

  .features-grid,
  .ecosystem-grid,
  .footer-content {
    grid-template-columns: 1fr;
  }

  .footer-content,
  .footer-bottom {
    text-align: center;
  }

  .footer-brand p {
    margin-left: auto;
    margin-right: auto;
  }

  .footer-bottom {
    flex-direction: column;
    gap: var(--space-4);
  }

  .footer-social {
    justify-content: center;
  }

  .logo {
    justify-content: center;
  }
}

/* View transitions and swaps */

::view-transition-old(root),
::view-transition-new(root) {
  animation-duration: 0.3s;
}

.aurora-wave.htmx-added {
  animation: aurora-pulse 4s ease-in-out infinite;
}

/* Utilities */

.particle-canvas {
  position: relative;
  width: 100%;
  height: 400px;
  background: radial-gradient(ellipse at center, var(--gray-900), var(--gray-950));
  border-radius: var(--radius-xl);
  overflow: hidden;
}

.particle-info {
  display: flex;
  justify-content: space-around;
  margin-top: var(--space-4);
}

.particle-stat {
  text-align: center;
}

.particle-stat-value {
  font-size: 1.25rem;
  font-weight: 700;
  color: var(--color-primary);
}

.particle-stat-label {
  font-size: 0.75rem;
  color: var(--color-text-muted);
  text-transform: uppercase;
}

.freedom-values {
  display: grid;
  grid-template-columns: repeat(auto-fit, minmax(250px, 1fr));
  gap: var(--space-6);
}

.code-keyword {
  color: #c084fc;
}

.code-type {
  color: #60a5fa;
}

.code-string {
  color: #4ade80;
}

.code-number {
  color: #fbbf24;
}

.code-comment {
  color: #71717a;
  font-style: italic;
}

.code-function {
  color: #f472b6;
}

.code-operator {
  color: #a1a1aa;
}

@keyframes fade-in {
  from {
    opacity: 0;
    transform: translateY(10px);
  }
  to {
    opacity: 1;
    transform: translateY(0);
  }
}

@keyframes pulse {
  0%,
  100% {
    opacity: 1;
  }
  50% {
    opacity: 0.5;
  }
}

@keyframes float {
  0%,
  100% {
    transform: translateY(0);
  }
  50% {
    transform: translateY(-10px);
  }
}

.animate-fade-in {
  animation: fade-in 0.5s ease-out both;
}

.animate-pulse {
  animation: pulse 2s ease-in-out infinite;
}

.animate-float {
  animation: float 3s ease-in-out infinite;
}

.text-center {
  text-align: center;
}

.text-muted {
  color: var(--color-text-muted);
}

.text-primary {
  color: var(--color-primary);
}

.font-bold {
  font-weight: 700;
}

.font-semibold {
  font-weight: 600;
}

.mt-4 {
  margin-top: var(--space-4);
}

.mt-8 {
  margin-top: var(--space-8);
}

.mb-4 {
  margin-bottom: var(--space-4);
}

.mb-8 {
  margin-bottom: var(--space-8);
}

.flex {
  display: flex;
}

.grid {
  display: grid;
}

.hidden {
  display: none;
}

.items-center {
  align-items: center;
}

.justify-center {
  justify-content: center;
}

.gap-4 {
  gap: var(--space-4);
}
)css";
    // The aurora rules read --wave-y, --wave-color1, --wave-color2, --wave-opacity and
    // --wave-delay, each with a fallback, so a band element needs only those properties set on it.
    // The pulse raises opacity by a factor of 1.3 at its midpoint, so a band at 0.6 peaks at 0.78.
    // At widths up to 768px the nav links are hidden and the features, ecosystem and footer grids
    // collapse to one column. Bands with the htmx-added class restate the pulse animation.
    return text;
}
