#pragma once

#include <memory>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/layout/LayoutAnchorSource.h"
#include "platform/uikit/layout/LayoutVariables.h"

namespace platform {

class UIView;

// A rectangle in a view's bounds space that layout can refer to without a
// view of its own: it has anchors and variables like a view and counts as
// its owning view (held weakly) for installing constraints. The safe-area
// guide derives its frame from the view's safe area; other guides take
// theirs from the layout engine. Main thread only.
class MORVIK_PLATFORM_EXPORT UILayoutGuide : public NSObject, public LayoutAnchorSource<UILayoutGuide> {
public:
  std::shared_ptr<UIView> owningView() const { return owningView_.lock(); }
  void setOwningView(std::weak_ptr<UIView> view) { owningView_ = std::move(view); }
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

  virtual CGRect layoutFrame() const { return layoutFrame_; }
  void setLayoutFrame(const CGRect& frame) { layoutFrame_ = frame; }

  const LayoutVariables& layoutVariables() const { return variables_; }

private:
  LayoutVariables variables_;
  std::weak_ptr<UIView> owningView_;
  std::string identifier_;
  CGRect layoutFrame_;
};

}  // namespace platform
