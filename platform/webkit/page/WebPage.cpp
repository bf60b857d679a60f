/*
 * Turns bounded markup into a laid-out document and keeps it current. Loads that arrive mark the
 * page for a rebuild or a relayout and post one changed_ call. The next layout rebuilds the
 * document or re-renders it. Taps and typing go to the document's PageFields or resolve to a link,
 * and draw paints the library's output, then the fields.
 */
#include "platform/webkit/page/WebPage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/swift/String.h"
#include "platform/webkit/page/BoundedMarkup.h"
#include "platform/webkit/page/PageCanvas.h"
#include "platform/webkit/page/PageFields.h"
#include "platform/webkit/page/UserAgentStyleSheet.h"

namespace platform {

// Members are destroyed in reverse order, so the document goes before the context and the canvas
// it was created with.
struct WebPage::Document {
  Document(const URL& url, std::shared_ptr<PageResources> resources) : canvas(url, std::move(resources)) {
    context.load_master_stylesheet(userAgentStyleSheet);
  }

  PageCanvas canvas;
  litehtml::context context;
  litehtml::document::ptr document;
  PageFields fields;
};

namespace {

// Coordinates are floored: 12.9 becomes 12 and -0.5 becomes -1. A page with no document or no root
// hits nothing.
litehtml::element::ptr elementAt(const litehtml::document::ptr& document, CGPoint point) {
  const auto root = document ? document->root() : nullptr;
  if (!root) {
    return nullptr;
  }
  const int x = static_cast<int>(std::floor(point.x));
  const int y = static_cast<int>(std::floor(point.y));
  return root->get_element_by_point(x, y, x, y);
}

}  // namespace

WebPage::WebPage(URL url, std::string_view html, PageResources::Loader loader, std::function<void()> changed)
    : url_(std::move(url)), markup_(boundedMarkup(html)), changed_(std::move(changed)) {
  // alive_ dies with this page, so arrivals after that never touch it, even though resources_ may
  // live on.
  const std::weak_ptr<bool> alive = alive_;
  resources_ = std::make_shared<PageResources>(std::move(loader), [this, alive](PageResources::Kind kind) {
    if (alive.lock()) {
      arrived(kind);
    }
  });
}

std::unique_ptr<WebPage> WebPage::plainText(URL url, std::string_view text, PageResources::Loader loader,
                                            std::function<void()> changed) {
  // The escaped text inside pre keeps its line breaks and spaces under the base sheet's
  // `white-space: pre`.
  const std::string html = "<pre>" + htmlEscaped(text) + "</pre>";
  return std::make_unique<WebPage>(std::move(url), html, std::move(loader), std::move(changed));
}

WebPage::~WebPage() = default;

void WebPage::build() {
  auto fresh = std::make_unique<Document>(url_, resources_);
  // The old document's fields object is carried over, so collect runs on it rather than on a fresh
  // one.
  if (document_) {
    fresh->fields = std::move(document_->fields);
  }
  // The canvas gets the last laid-out size before the document is created; before any layout it
  // gets zero.
  fresh->canvas.setViewport(laidOutFor_.value_or(CGSize{}));
  fresh->document = litehtml::document::createFromUTF8(markup_.c_str(), &fresh->canvas, &fresh->context);
  fresh->fields.collect(fresh->document ? fresh->document->root() : nullptr, fresh->canvas);
  // The old document goes first: its elements hold the canvas's fonts.
  document_.reset();
  document_ = std::move(fresh);
}

void WebPage::arrived(PageResources::Kind kind) {
  (kind == PageResources::Kind::styleSheet ? rebuild_ : relayout_) = true;
  // Several arrivals in one turn post a single changed_ call. The flag is cleared before changed_
  // runs, so an arrival during it posts again.
  if (changePosted_) {
    return;
  }
  changePosted_ = true;
  const std::weak_ptr<bool> alive = alive_;
  DispatchQueue::main()->async([this, alive] {
    if (alive.lock()) {
      changePosted_ = false;
      changed_();
    }
  });
}

CGSize WebPage::layout(CGSize viewport) {
  // The first call always counts as resized. Later calls with the same size and nothing arrived
  // return the last size without work.
  const bool resized = !laidOutFor_ || laidOutFor_->width != viewport.width || laidOutFor_->height != viewport.height;
  if (!resized && !rebuild_ && !relayout_) {
    return contentSize();
  }
  laidOutFor_ = viewport;
  if (!document_ || rebuild_) {
    rebuild_ = false;
    build();
  } else if (resized) {
    document_->canvas.setViewport(viewport);
    // Fields are collected again only when the library reports that its media rules changed with
    // the new size.
    if (document_->document && document_->document->media_changed()) {
      document_->fields.collect(document_->document->root(), document_->canvas);
    }
  }
  relayout_ = false;
  if (document_->document) {
    // A negative width renders at 0; 320.7 renders at 320.
    document_->document->render(std::max(0, static_cast<int>(viewport.width)));
  }
  return contentSize();
}

// Never smaller than the viewport: a 600 by 300 document in a 320 by 480 viewport gives 600 by
// 480.
CGSize WebPage::contentSize() const {
  const CGSize viewport = laidOutFor_.value_or(CGSize{});
  if (!document_ || !document_->document) {
    return viewport;
  }
  return {std::max(viewport.width, static_cast<CGFloat>(document_->document->width())),
          std::max(viewport.height, static_cast<CGFloat>(document_->document->height()))};
}

void WebPage::draw(CGContext& context, const CGRect& visible) {
  if (!document_ || !document_->document) {
    return;
  }
  // Origin is floored and size ceiled plus one, so partly covered pixels are drawn: x 10.5, width
  // 100.2 gives 10 and 102.
  const litehtml::position clip(
      static_cast<int>(std::floor(visible.origin.x)), static_cast<int>(std::floor(visible.origin.y)),
      static_cast<int>(std::ceil(visible.size.width)) + 1, static_cast<int>(std::ceil(visible.size.height)) + 1);
  context.saveGState();
  document_->document->draw(reinterpret_cast<litehtml::uint_ptr>(&context), 0, 0, &clip);
  document_->fields.draw(context, document_->canvas);
  context.restoreGState();
}

// A hit on a control wins over any link around it. A submit button sends its enclosing form; any
// other control takes the focus. Anywhere else, the focus is cleared and the nearest anchor's href
// is resolved. newWindow is true for any target but empty, _self, _top or _parent, in any case:
// "_blank" gives true, "_TOP" false.
PageTap WebPage::tap(CGPoint point) {
  if (!document_) {
    return {};
  }
  PageFields& fields = document_->fields;
  const auto element = elementAt(document_->document, point);
  if (const auto control = fields.controlAt(element)) {
    if (PageFields::isSubmitButton(*control)) {
      fields.clearFocus();
      PageTap submitted;
      submitted.submission = fields.submission(ancestorTagged(control, "form"), control, document_->canvas, url_);
      return submitted;
    }
    fields.focus(control);
    return {};
  }
  fields.clearFocus();
  const auto anchor = ancestorTagged(element, "a");
  const char* href = anchor ? anchor->get_attr("href") : nullptr;
  const auto target = href ? document_->canvas.resolve(href) : std::nullopt;
  // Links that would run a script do nothing: no script runs here.
  if (!target || lowercased(target->scheme().value_or("")) == "javascript") {
    return {};
  }
  const std::string frame = lowercased(anchor->get_attr("target", ""));
  PageTap followed;
  followed.link = target;
  followed.newWindow = !frame.empty() && frame != "_self" && frame != "_top" && frame != "_parent";
  return followed;
}

bool WebPage::hasFocusedField() const { return document_ && document_->fields.focused() != nullptr; }

std::optional<FormSubmission> WebPage::insertText(std::string_view text) {
  if (!hasFocusedField()) {
    return std::nullopt;
  }
  PageFields& fields = document_->fields;
  std::size_t at = 0;
  // Only the first newline inside a form submits, and the text after it is not typed. "ab\ncd"
  // types "ab", then submits. Outside a form each newline is dropped and "abcd" is typed.
  for (std::size_t line = text.find('\n'); line != std::string_view::npos; line = text.find('\n', at)) {
    fields.insertText(text.substr(at, line - at));
    // The return key submits the field's form, as its first submit button would.
    const auto form = ancestorTagged(fields.focused(), "form");
    const auto button = fields.defaultButton(form);
    if (form) {
      fields.clearFocus();
      return fields.submission(form, button, document_->canvas, url_);
    }
    at = line + 1;
  }
  fields.insertText(text.substr(at));
  return std::nullopt;
}

void WebPage::deleteBackward() {
  if (document_) {
    document_->fields.deleteBackward();
  }
}

std::optional<std::string> WebPage::fieldValueAt(CGPoint point) {
  if (!document_) {
    return std::nullopt;
  }
  const auto control = document_->fields.controlAt(elementAt(document_->document, point));
  return control ? std::optional(document_->fields.value(*control)) : std::nullopt;
}

}  // namespace platform
