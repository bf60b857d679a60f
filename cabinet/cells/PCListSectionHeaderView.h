#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIView.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// The title of a cabinet list with its icon beside it; an icon that does not
// load is hidden. Make it with platform::make; main thread only.
class PCListSectionHeaderView : public platform::UIView {
public:
  PCListSectionHeaderView(std::optional<std::string> title, std::optional<std::string> iconUrl);

  const std::shared_ptr<platform::UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::UIImageView>& iconImageView() const { return iconImageView_; }

protected:
  void didInit() override;

private:
  std::optional<std::string> title_;
  std::optional<std::string> iconUrl_;
  std::shared_ptr<platform::UILabel> titleLabel_;
  std::shared_ptr<platform::UIImageView> iconImageView_;
  std::shared_ptr<platform::UIStackView> stackView_;
};

}  // namespace morvik
