#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIView.h"

namespace platform {

// UIStackView.Distribution; the raw values are the platform's.
enum class UIStackViewDistribution {
  fill = 0,
  fillEqually = 1,
  fillProportionally = 2,
  equalSpacing = 3,
  equalCentering = 4
};

// UIStackView.Alignment; the raw values are the platform's. Baselines are
// treated as the top and bottom edges.
enum class UIStackViewAlignment {
  fill = 0,
  leading = 1,
  top = 1,
  firstBaseline = 2,
  center = 3,
  trailing = 4,
  bottom = 4,
  lastBaseline = 5,
};

// A view that lines up its arranged subviews along an axis with ordinary
// constraints, which it rebuilds in updateConstraints whenever the list,
// the axis, the spacing, the alignment, the distribution or the visibility
// of an arranged view changes. Hidden arranged views drop out of the line,
// their spacing with them. Arranged views are subviews too (held strongly by
// both lists); removing one from the stack view's subviews also takes it off
// the arranged list. Main thread only.
class MORVIK_PLATFORM_EXPORT UIStackView : public UIView {
public:
  explicit UIStackView(const CGRect& frame = CGRect::zero()) : UIView(frame) {}
  // `initWithArrangedSubviews:`.
  static std::shared_ptr<UIStackView> withArrangedSubviews(const std::vector<std::shared_ptr<UIView>>& views);

  const std::vector<std::shared_ptr<UIView>>& arrangedSubviews() const { return arranged_; }
  // Adds the view as the last arranged view (and as a subview if it is not one).
  void addArrangedSubview(const std::shared_ptr<UIView>& view);
  // Past the end appends.
  void insertArrangedSubview(const std::shared_ptr<UIView>& view, std::size_t index);
  // Takes the view off the arranged list; it stays a subview.
  void removeArrangedSubview(const std::shared_ptr<UIView>& view);

  UILayoutConstraintAxis axis() const { return axis_; }
  void setAxis(UILayoutConstraintAxis axis);
  CGFloat spacing() const { return spacing_; }
  void setSpacing(CGFloat spacing);
  UIStackViewAlignment alignment() const { return alignment_; }
  void setAlignment(UIStackViewAlignment alignment);
  UIStackViewDistribution distribution() const { return distribution_; }
  void setDistribution(UIStackViewDistribution distribution);

  void updateConstraints() override;
  bool requiresConstraintBasedLayout() const override { return true; }
  void willRemoveSubview(const std::shared_ptr<UIView>& subview) override;

protected:
  void subviewDidChangeHidden(UIView& subview) override;

private:
  template <typename Along, typename Across>
  struct Anchors;
  template <typename Along, typename Across>
  std::vector<std::shared_ptr<NSLayoutConstraint>> arrangement(const Anchors<Along, Across>& anchors) const;

  std::vector<std::shared_ptr<UIView>> arranged_;
  std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
  UILayoutConstraintAxis axis_ = UILayoutConstraintAxis::horizontal;
  CGFloat spacing_ = 0;
  UIStackViewAlignment alignment_ = UIStackViewAlignment::fill;
  UIStackViewDistribution distribution_ = UIStackViewDistribution::fill;
};

}  // namespace platform
