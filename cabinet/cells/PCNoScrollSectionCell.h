#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cabinet/contracts/PersonalCabinetViewDelegate.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace morvik {

// The cell of a no-scroll section: the first four of the widget views it is
// given side by side, equally wide and 12 points apart; the rest are kept
// but never shown. It is the cleanup target of its info cards: a view that
// asks to go leaves the row (no later view moves up), and when none is left,
// or none was given, the cell asks its host to remove it. Make it with
// platform::make; main thread only.
class PCNoScrollSectionCell : public platform::UITableViewCell, public PersonalCabinetWidgetCleanupProtocol {
public:
  static constexpr std::size_t kShownWidgets = 4;

  PCNoScrollSectionCell(std::vector<std::shared_ptr<platform::UIView>> widgets, std::optional<std::string> identifier,
                        const std::shared_ptr<PersonalCabinetViewDelegate>& delegate);

  const std::vector<std::shared_ptr<platform::UIView>>& widgets() const { return widgets_; }
  const std::shared_ptr<platform::UIStackView>& stackView() const { return stackView_; }

  void removeWidget(const std::shared_ptr<platform::UIView>& widget) override;

protected:
  void didInit() override;

private:
  void layoutWidgets();
  void askHostForRemoval();

  std::vector<std::shared_ptr<platform::UIView>> widgets_;
  std::weak_ptr<PersonalCabinetViewDelegate> delegate_;
  std::shared_ptr<platform::UIStackView> stackView_;
};

}  // namespace morvik
