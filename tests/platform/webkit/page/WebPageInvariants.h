#pragma once

#include <gumbo.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "platform/webkit/page/BoundedMarkup.h"
#include "platform/webkit/page/PageLimits.h"
#include "platform/webkit/page/WebPage.h"
#include "platform/webkit/page/WebPageView.h"

// What the web view promises for any bytes served as a page: the markup it
// lays out is within the limits (nesting, elements, bytes), and the page
// lays out in a phone's viewport, draws and answers taps and typing without
// a crash. Shared by the fuzz target and the corpus replay; loads nothing.
namespace platform::testing {

namespace webpageinvariants {

inline std::size_t deepestElement(const GumboNode& node, std::size_t depth, std::size_t& elements) {
  std::size_t deepest = depth;
  const GumboVector* children = node.type == GUMBO_NODE_DOCUMENT  ? &node.v.document.children
                                : node.type == GUMBO_NODE_ELEMENT ? &node.v.element.children
                                                                  : nullptr;
  if (node.type == GUMBO_NODE_ELEMENT) {
    ++elements;
  }
  for (unsigned index = 0; children && index < children->length; ++index) {
    const auto& child = *static_cast<const GumboNode*>(children->data[index]);
    deepest = std::max(deepest, deepestElement(child, depth + (child.type == GUMBO_NODE_ELEMENT ? 1 : 0), elements));
  }
  return deepest;
}

}  // namespace webpageinvariants

// "" when every promise holds, else the first one broken.
inline std::string brokenWebPageInvariant(std::string_view html) {
  const std::string bounded = boundedMarkup(html);
  // Each byte of text may grow into an entity of five.
  if (bounded.size() > 6 * PageLimits::markupBytes + 64) {
    return "the bounded markup is " + std::to_string(bounded.size()) + " bytes long";
  }
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, bounded.data(), bounded.size());
  std::size_t elements = 0;
  const std::size_t depth = webpageinvariants::deepestElement(*output->document, 0, elements);
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  // Read again, the markup may gain the html, head and body a parser adds.
  if (depth > PageLimits::nestingDepth + 3) {
    return "the bounded markup nests " + std::to_string(depth) + " elements deep";
  }
  if (elements > PageLimits::startTags + 3) {
    return "the bounded markup holds " + std::to_string(elements) + " elements";
  }

  auto page = std::make_shared<WebPage>(
      *URL::fromString("https://page.test/dir/index.html"), html, [](const URL&, PageResources::LoadCompletion) {},
      [] {});
  const CGSize content = page->layout({390, 844});
  if (!std::isfinite(content.width) || !std::isfinite(content.height) || content.width < 390 || content.height < 844) {
    return "the page's size is " + std::to_string(content.width) + " x " + std::to_string(content.height);
  }
  // Its top, and a part further down, as a scroll view shows them; a view
  // drawn after the page still draws (a failed cairo call would stop all drawing).
  const auto screen = make<UIView>(CGRect{0, 0, 390, 844});
  const auto view = make<WebPageView>(CGRect{0, 0, 390, 844});
  const auto after = make<UIView>(CGRect{0, 834, 10, 10});
  after->setBackgroundColor(UIColor::withRed(1, 0, 0, 1));
  view->setPage(page);
  screen->addSubview(view);
  screen->addSubview(after);
  for (const CGFloat top : {0.0, std::min(content.height - 844, 2000.0)}) {
    view->setBounds({{0, top}, {390, 844}});
    if (ViewRenderer::render(*screen, 1).pixelAtPoint({5, 839}) != RenderedImage::Pixel{255, 0, 0, 255}) {
      return "a view drawn after the page from " + std::to_string(top) + " is not drawn";
    }
  }
  for (const CGPoint point : {CGPoint{20, 20}, CGPoint{195, 120}, CGPoint{195, 400}}) {
    page->tap(point);
    page->insertText("typed\n");
    page->deleteBackward();
  }
  return "";
}

}  // namespace platform::testing
