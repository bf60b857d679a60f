#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIView.h"

namespace platform {

enum class UIProgressViewStyle : long { defaultStyle = 0, bar = 1 };

// A bar filled from the leading edge to the share done: `progress`, kept
// within 0…1, in `progressTintColor` (the view's tint unless set) over the
// track in `trackTintColor` (a light grey unless set; none for the bar
// style). Two points high by nature. Changes apply at once, animated or not.
// Main thread only.
class MORVIK_PLATFORM_EXPORT UIProgressView : public UIView {
public:
  explicit UIProgressView(UIProgressViewStyle style = UIProgressViewStyle::defaultStyle);

  UIProgressViewStyle progressViewStyle() const { return style_; }
  float progress() const { return progress_; }
  void setProgress(float progress);
  void setProgress(float progress, bool animated);
  const std::shared_ptr<UIColor>& progressTintColor() const { return progressTintColor_; }
  void setProgressTintColor(std::shared_ptr<UIColor> color) { progressTintColor_ = std::move(color); }
  const std::shared_ptr<UIColor>& trackTintColor() const { return trackTintColor_; }
  void setTrackTintColor(std::shared_ptr<UIColor> color) { trackTintColor_ = std::move(color); }

  CGSize intrinsicContentSize() const override;
  void draw(const CGRect& rect) const override;

private:
  UIProgressViewStyle style_;
  float progress_ = 0;
  std::shared_ptr<UIColor> progressTintColor_;
  std::shared_ptr<UIColor> trackTintColor_;
};

}  // namespace platform
