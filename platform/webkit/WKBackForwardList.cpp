/*
 * Keeps committed pages in order with an optional index of the current one. Without a current
 * page, itemAt returns nil and backList and forwardList are empty. A push drops the pages ahead of
 * the current one before appending.
 */
#include "platform/webkit/WKBackForwardList.h"

#include <algorithm>

namespace platform {

std::shared_ptr<WKBackForwardListItem> WKBackForwardList::itemAt(int offset) const {
  if (!current_) {
    return nullptr;
  }
  // With current 2 and offset -3 the index is -1, so nil.
  const auto index = static_cast<std::ptrdiff_t>(*current_) + offset;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(items_.size())) {
    return nullptr;
  }
  return items_[static_cast<std::size_t>(index)];
}

std::vector<std::shared_ptr<WKBackForwardListItem>> WKBackForwardList::backList() const {
  if (!current_) {
    return {};
  }
  return {items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(*current_)};
}

std::vector<std::shared_ptr<WKBackForwardListItem>> WKBackForwardList::forwardList() const {
  if (!current_) {
    return {};
  }
  return {items_.begin() + static_cast<std::ptrdiff_t>(*current_) + 1, items_.end()};
}

void WKBackForwardList::push(std::shared_ptr<WKBackForwardListItem> item) {
  if (current_) {
    // With [A, B, C] and current 0, pushing D cuts to [A] and gives [A, D] with current 1.
    items_.resize(*current_ + 1);
  }
  items_.push_back(std::move(item));
  current_ = items_.size() - 1;
}

void WKBackForwardList::replaceCurrent(std::shared_ptr<WKBackForwardListItem> item) {
  if (!current_) {
    push(std::move(item));
    return;
  }
  items_[*current_] = std::move(item);
}

void WKBackForwardList::moveTo(const WKBackForwardListItem& target, std::shared_ptr<WKBackForwardListItem> item) {
  const auto found =
      std::find_if(items_.begin(), items_.end(), [&](const auto& each) { return each.get() == &target; });
  if (found == items_.end()) {
    push(std::move(item));
    return;
  }
  // Moving keeps the pages on both sides; only the target's slot is replaced.
  current_ = static_cast<std::size_t>(found - items_.begin());
  *found = std::move(item);
}

}  // namespace platform
