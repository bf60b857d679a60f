#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/foundation/url/URL.h"
#include "platform/webkit/page/FormSubmission.h"
#include "platform/webkit/page/PageResources.h"

namespace platform {

// What a tap on a page asks for: a navigation by a link (`newWindow` when
// its target is another window) or by a form, or nothing beyond what the
// page did itself (a field took the focus).
struct PageTap {
  std::optional<URL> link;
  bool newWindow = false;
  std::optional<FormSubmission> submission;
};

// One page as the web view shows it: its markup cut to PageLimits, laid out
// by the layout library at the viewport's width and drawn with cairo, its
// pictures and style sheets loaded through the loader it is given, its form
// fields typed into. `changed` is told, on a later turn, when something that
// arrived changes the page's layout. No script runs. Main thread only.
class WebPage {
public:
  WebPage(URL url, std::string_view html, PageResources::Loader loader, std::function<void()> changed);
  // Plain text, shown as it is written.
  static std::unique_ptr<WebPage> plainText(URL url, std::string_view text, PageResources::Loader loader,
                                            std::function<void()> changed);
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  // Lays the page out for a viewport when its size changed or something
  // arrived since the last layout; the size the page takes, at least the viewport's.
  CGSize layout(CGSize viewport);
  // Draws what of the laid-out page lies in `visible` (page coordinates).
  void draw(CGContext& context, const CGRect& visible);

  // A tap at a point of the page.
  PageTap tap(CGPoint point);
  // Typing into the field that has the focus; "\n" presses the form's
  // return key (a submission). False without a focused field.
  bool hasFocusedField() const;
  std::optional<FormSubmission> insertText(std::string_view text);
  void deleteBackward();
  // The value of the field at a point, for tests; nil where there is none.
  std::optional<std::string> fieldValueAt(CGPoint point);

private:
  struct Document;

  void build();
  void arrived(PageResources::Kind kind);
  CGSize contentSize() const;

  URL url_;
  std::string markup_;
  std::function<void()> changed_;
  std::shared_ptr<PageResources> resources_;
  std::unique_ptr<Document> document_;
  std::optional<CGSize> laidOutFor_;
  bool rebuild_ = false;
  bool relayout_ = false;
  bool changePosted_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
