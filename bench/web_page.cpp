// A web page from its markup to pixels: read, laid out at a phone's width and
// its first screen drawn at 3x, for the provider's sign-in page, a long
// article, and the worst pages the web view's limits admit (the largest page
// it reads, nesting past its limit, a style sheet of a megabyte). Each
// iteration makes the page anew, as a navigation does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/uikit/render/ViewRenderer.h"
#include "platform/webkit/page/WebPage.h"
#include "platform/webkit/page/WebPageView.h"

namespace {

using platform::CGRect;

// Appends `part` `times` times into one string; zero times gives an empty string.
std::string repeated(const std::string& part, std::size_t times) {
  std::string whole;
  for (std::size_t index = 0; index < times; ++index) {
    whole += part;
  }
  return whole;
}

// The page is built once, on first call, as a function-local static, and every iteration draws
// that same markup.
const std::string& signInPage() {
  static const std::string page = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>Sign in</title><style>
body { margin: 0; padding: 24px 16px; background-color: #f2f3f5; color: #080808; font-family: sans-serif; }
.card { padding: 24px 20px; background-color: #ffffff; border-radius: 16px; }
.brand { margin: 0; color: #21a038; font-size: 13px; font-weight: bold; }
h1 { margin: 8px 0 20px 0; font-size: 26px; }
label { display: block; margin: 0 0 16px 0; padding: 0 24px 0 0; color: #767676; font-size: 13px; }
label span { display: block; margin: 0 0 6px 0; }
input { display: block; width: 100%; height: 24px; padding: 10px 12px; border: 1px solid #d0d3d8; border-radius: 10px; }
button { display: block; width: 100%; padding: 14px 0; border: none; border-radius: 12px; background-color: #21a038;
  color: #ffffff; font-size: 17px; font-weight: bold; }
</style></head><body><div class="card"><p class="brand">MORVIK ID</p><h1>Sign in</h1>
<form method="post" action="/interaction/x/login">
<label><span>Login</span><input type="text" name="login" placeholder="Your login"></label>
<label><span>Password</span><input type="password" name="password" placeholder="Your password"></label>
<button type="submit">Sign in</button></form></div></body></html>)";
  return page;
}

// Each pass builds a WebPage at a fixed base URL. Its resource callback never calls its
// completion, and its other callback does nothing. The page is laid out at 390 by 844, shown in a
// view of that size and rendered at scale 3.
void drawPage(benchmark::State& state, const std::string& html) {
  for (auto _ : state) {
    auto page = std::make_shared<platform::WebPage>(
        *platform::URL::fromString("https://page.test/"), html,
        [](const platform::URL&, platform::PageResources::LoadCompletion) {}, [] {});
    // The returned size is the whole laid-out page, but the view is one 390 by 844 screen, so only
    // that screen is drawn, however tall the page is.
    const platform::CGSize size = page->layout({390, 844});
    const auto view = platform::make<platform::WebPageView>(CGRect{0, 0, 390, 844});
    view->setPage(page);
    benchmark::DoNotOptimize(platform::ViewRenderer::render(*view, 3));
    // This is written on every pass, and the last pass's value is the one reported.
    state.counters["height"] = size.height;
  }
  // It is set once, after the loop, because the markup does not change between passes.
  state.counters["bytes"] = static_cast<double>(html.size());
}

void BM_SignInPage(benchmark::State& state) { drawPage(state, signInPage()); }
BENCHMARK(BM_SignInPage)->Unit(benchmark::kMillisecond);

void BM_LongArticle(benchmark::State& state) {
  // A heading, then 200 copies of a section that mixes a heading, inline bold and a link, a
  // two-item list and a one-row table.
  static const std::string article =
      "<h1>Terms</h1>" +
      repeated(
          "<h2>Section</h2><p>Lorem ipsum dolor sit amet, <b>consectetur</b> adipiscing elit, sed do eiusmod "
          "tempor incididunt ut labore et <a href=\"#\">dolore magna</a> aliqua.</p><ul><li>one</li><li>two</li>"
          "</ul><table><tr><td>cell</td><td>cell</td></tr></table>",
          200);
  drawPage(state, article);
}
BENCHMARK(BM_LongArticle)->Unit(benchmark::kMillisecond);

void BM_LargestPageRead(benchmark::State& state) {
  // Each copy is 64 bytes, newline included, so 131,072 copies make exactly 8 MiB.
  static const std::string largest =
      repeated("<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit.</p>\n", 8 * 1024 * 1024 / 64);
  drawPage(state, largest);
}
BENCHMARK(BM_LargestPageRead)->Unit(benchmark::kMillisecond);

void BM_NestingPastTheLimit(benchmark::State& state) {
  // 100,000 opening tags, none closed, make 500,000 bytes before the text.
  static const std::string deep = repeated("<div>", 100000) + "deep";
  drawPage(state, deep);
}
BENCHMARK(BM_NestingPastTheLimit)->Unit(benchmark::kMillisecond);

void BM_MegabyteStyleSheet(benchmark::State& state) {
  // The lambda runs once, in place. It builds 30,000 rules, each 36 bytes plus the digits of its
  // index, for 1,218,890 bytes in all. Then come 2,000 div-wrapped paragraphs, all of class c1.
  static const std::string styled = [] {
    std::string rules;
    for (int index = 0; index < 30000; ++index) {
      rules += ".c" + std::to_string(index) + " div p, a:hover > b { color: red }";
    }
    return "<style>" + rules + "</style>" + repeated("<div><p class=c1>x</p></div>", 2000);
  }();
  drawPage(state, styled);
}
BENCHMARK(BM_MegabyteStyleSheet)->Unit(benchmark::kMillisecond);

}  // namespace
