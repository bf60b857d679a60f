#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/vorn/VORNAppInfo.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableViewCell.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// A row that shows one banking application.
class VornsAppCellProtocol {
public:
  virtual ~VornsAppCellProtocol() = default;
  virtual void configure(const VORNAppInfo& app) = 0;
};

// One banking application in the list: its icon beside its name and, when
// it has one, its description, on a rounded tile with 4 points above and
// below. Registered with the list's table; main thread only.
class VornsAppCell final : public platform::UITableViewCell, public VornsAppCellProtocol {
public:
  // "identifiers.vorns-app-cell".
  static const std::string& identifier();

  using UITableViewCell::UITableViewCell;

  // The icon from the resource bundle (none when it has no such image), the
  // name, and the description, whose label hides without one.
  void configure(const VORNAppInfo& app) override;

  const std::shared_ptr<platform::UIView>& containerView() const { return containerView_; }
  const std::shared_ptr<platform::UIImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<platform::UILabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<platform::UILabel>& descriptionLabel() const { return descriptionLabel_; }

protected:
  void didInit() override;

private:
  std::shared_ptr<platform::UIView> containerView_;
  std::shared_ptr<platform::UIImageView> iconImageView_;
  std::shared_ptr<platform::UILabel> nameLabel_;
  std::shared_ptr<platform::UILabel> descriptionLabel_;
  std::shared_ptr<platform::UIStackView> subStackView_;
  std::shared_ptr<platform::UIStackView> mainStackView_;
};

}  // namespace morvik
