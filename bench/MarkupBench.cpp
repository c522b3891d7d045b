// Parsing, copying, querying and serialising a page of about 50 KB, the work a request
// does with a template copy, against parsing the same markup for every use; serialising a
// page whose text is mostly outside ASCII.

#include <string>

#include <benchmark/benchmark.h>

#include <Harrowick/Harrowick.hpp>

namespace {

// A page of navigation, a table and paragraphs: about 50 KB of markup.
std::string page()
{
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"><title>Report</title></head><body>";
    html += "<nav><ul>";
    for (int i = 0; i < 20; ++i)
        html += "<li class=\"nav-item\"><a href=\"/section/" + std::to_string(i) + "\">Section " + std::to_string(i)
                + "</a></li>";
    html += "</ul></nav><main><table id=\"data\"><tr><th>Id</th><th>Name</th><th>Value</th></tr>";
    for (int i = 0; i < 480; ++i)
        html += "<tr class=\"row\"><td>" + std::to_string(i) + "</td><td class=\"name\">Item &amp; " + std::to_string(i)
                + "</td><td>" + std::to_string(i * 37 % 1000) + "</td></tr>";
    html += "</table>";
    for (int i = 0; i < 110; ++i)
        html += "<p class=\"note\">Paragraph " + std::to_string(i)
                + " with <b>bold</b>, <i>italic</i> and a <a href=\"#top\">link</a> among plain words.</p>";
    html += "</main></body></html>";
    return html;
}

const std::string& fifty_kilobytes()
{
    static const std::string html = page();
    return html;
}

class PageTemplate : public Harrowick::MarkupTemplate {
public:
    std::string get_markup() override { return fifty_kilobytes(); }
};

void Parse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Harrowick::MarkupDocument::new_from_string(fifty_kilobytes()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fifty_kilobytes().size()));
    state.counters["page_bytes"] = static_cast<double>(fifty_kilobytes().size());
}
BENCHMARK(Parse);

void Copy(benchmark::State& state)
{
    auto doc = Harrowick::MarkupDocument::new_from_string(fifty_kilobytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->copy());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fifty_kilobytes().size()));
}
BENCHMARK(Copy);

void Serialise(benchmark::State& state)
{
    auto doc = Harrowick::MarkupDocument::new_from_string(fifty_kilobytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->to_html());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fifty_kilobytes().size()));
}
BENCHMARK(Serialise);

// A page of about 50 KB whose text is mostly outside ASCII (accented Latin, Greek and
// Chinese), every such character written as an entity or a character reference.
const std::string& non_ascii_page()
{
    static const std::string html = [] {
        std::string page = "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"><title>Rapport</title></head><body>";
        for (int i = 0; i < 620; ++i)
            page += "<p class=\"note\">\u00c9t\u00e9 \u00e0 Z\u00fcrich, "
                    "\u0394\u03b9\u03ac\u03b3\u03c1\u03b1\u03bc\u03bc\u03b1 "
                    "\u4e2d\u6587\u6bb5\u843d\u7684\u6587\u5b57 "
                    + std::to_string(i) + "</p>";
        return page + "</body></html>";
    }();
    return html;
}

void SerialiseNonAscii(benchmark::State& state)
{
    auto doc = Harrowick::MarkupDocument::new_from_string(non_ascii_page());
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->to_html());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * non_ascii_page().size()));
    state.counters["page_bytes"] = static_cast<double>(non_ascii_page().size());
}
BENCHMARK(SerialiseNonAscii);

// The lookups by id, class and tag name and an XPath selection, on one document.
void Lookups(benchmark::State& state)
{
    auto doc = Harrowick::MarkupDocument::new_from_string(fifty_kilobytes());
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc->get_element_by_id("data"));
        benchmark::DoNotOptimize(doc->get_elements_by_class_name("note")->get_length());
        benchmark::DoNotOptimize(doc->get_elements_by_tag_name("tr")->get_length());
        benchmark::DoNotOptimize(doc->select("//tr[@class='row']/td[2]")->get_length());
    }
}
BENCHMARK(Lookups);

// One use of a template: a copy, an edit by id, a class lookup and the serialisation.
void TemplateUse(benchmark::State& state)
{
    auto markup = std::make_shared<PageTemplate>();
    markup->new_instance();
    for (auto _ : state) {
        auto doc = markup->new_instance();
        doc->set_element_text("data", "replaced");
        benchmark::DoNotOptimize(doc->get_elements_by_class_name("note")->get_length());
        benchmark::DoNotOptimize(doc->to_html());
    }
}
BENCHMARK(TemplateUse);

} // namespace
