#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIView.h"

namespace platform {

// The platform's styles; the old white and grey ones name the same sizes.
enum class UIActivityIndicatorViewStyle : long { whiteLarge = 0, white = 1, gray = 2, medium = 100, large = 101 };

// A spinner: twelve spokes around the centre, fading round the circle, 20
// points across (37 for the large styles), in `color` (system grey unless
// set). It is shown while animating and, unless `hidesWhenStopped` is
// turned off, hidden while stopped, which is how it starts. Here it draws
// still: animating is a state, not motion. Main thread only.
class MORVIK_PLATFORM_EXPORT UIActivityIndicatorView : public UIView {
public:
  explicit UIActivityIndicatorView(UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::medium);

  UIActivityIndicatorViewStyle style() const { return style_; }
  const std::shared_ptr<UIColor>& color() const { return color_; }
  void setColor(std::shared_ptr<UIColor> color);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

  CGSize intrinsicContentSize() const override;
  CGSize sizeThatFits(CGSize size) const override;
  void draw(const CGRect& rect) const override;

protected:
  void didInit() override;

private:
  void updateHidden();

  UIActivityIndicatorViewStyle style_;
  std::shared_ptr<UIColor> color_ = UIColor::systemGray();
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
};

}  // namespace platform
