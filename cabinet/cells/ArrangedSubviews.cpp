/*
 * Empties a stack view, working from a copy of the arranged list so each removal leaves the loop
 * unaffected.
 */
#include "cabinet/cells/ArrangedSubviews.h"

#include <memory>
#include <vector>

namespace morvik {

void removeAllArrangedSubviews(platform::UIStackView& stackView) {
  const std::vector<std::shared_ptr<platform::UIView>> arranged = stackView.arrangedSubviews();
  for (const auto& view : arranged) {
    stackView.removeArrangedSubview(view);
    view->removeFromSuperview();
  }
}

}  // namespace morvik
