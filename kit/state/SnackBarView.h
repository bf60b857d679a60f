#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIView.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// A short message in white on a dark rounded plate, at most two lines.
// Main thread only; made by `make<SnackBarView>(text)`.
class SnackBarView : public platform::UIView {
public:
  static constexpr platform::CGFloat cornerRadius = 15;

  explicit SnackBarView(std::string text) : UIView(platform::CGRect::zero()), text_(std::move(text)) {}

  const std::shared_ptr<platform::UIView>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<platform::UILabel>& labelView() const { return labelView_; }

protected:
  void didInit() override;

private:
  std::string text_;
  std::shared_ptr<platform::UIView> backgroundView_;
  std::shared_ptr<platform::UILabel> labelView_;
};

}  // namespace morvik
