#include "platform/uikit/UIWindowScene.h"

#include <algorithm>

#include "platform/uikit/UIWindow.h"

namespace platform {

void UIWindowScene::attach(const std::shared_ptr<UIWindow>& window) { windows_.push_back(window); }

void UIWindowScene::detach(const UIWindow& window) {
  if (keyWindow_.lock().get() == &window) {
    keyWindow_.reset();
  }
  std::erase_if(windows_, [&](const auto& each) { return each.get() == &window; });
}

}  // namespace platform
