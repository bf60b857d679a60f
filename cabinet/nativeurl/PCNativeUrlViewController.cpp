/*
 * Owns the page's view and rows and serves them to its table. contentView creates the view lazily,
 * so loadView, reloadTable and the opener all get the same one. viewDidLoad starts the
 * interactor's load. The interactor and presenter then push cells via setCells and reloadTable and
 * toggle the view's visibility and minimum height. viewDidDisappear reports the close with or
 * without content.
 */
#include "cabinet/nativeurl/PCNativeUrlViewController.h"

#include <algorithm>
#include <utility>

#include "cabinet/nativeurl/PCNativeUrlInteractor.h"
#include "cabinet/tables/SafeAreaBottomTableViewCell.h"
#include "platform/dispatch/DispatchQueue.h"

namespace morvik {
namespace {

constexpr platform::TimeInterval kHeightAnimationDuration = 0.2;

}  // namespace

const std::shared_ptr<PCNativeUrlView>& PCNativeUrlViewController::contentView() {
  // The view receives this controller as its table source and delegate.
  if (!contentView_) contentView_ = platform::make<PCNativeUrlView>(platform::sharedFrom(this));
  return contentView_;
}

void PCNativeUrlViewController::loadView() { setView(contentView()); }

void PCNativeUrlViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  // Without an interactor nothing loads.
  if (interactor_) interactor_->loadPage();
}

void PCNativeUrlViewController::viewDidDisappear(bool animated) {
  if (interactor_) {
    // The bottom spacer is no content: a page of no section closes as an error.
    const bool showsContent = std::ranges::any_of(viewModel_.cells, [](const auto& cell) {
      return !std::dynamic_pointer_cast<SafeAreaBottomTableViewCell>(cell);
    });
    interactor_->sendCloseEvent(showsContent);
  }
  UIViewController::viewDidDisappear(animated);
}

void PCNativeUrlViewController::reloadTable() {
  const auto& view = contentView();
  view->layoutIfNeeded();
  const auto& table = view->tableView();
  table->reloadData();
  // The rows are measured at layout: the content size is known only after it.
  table->layoutIfNeeded();
  // Scrolling turns on only when the rows fill the frame: 400 points of content in a 400-point
  // frame enables it, 300 does not.
  table->setScrollEnabled(table->contentSize().height >= table->frame().size.height);
  // Releases the minimum height once rows are in, so the panel fits the rows.
  setStaticHeight(false);
}

void PCNativeUrlViewController::setStaticHeight(bool active) {
  // Runs deferred on the main queue and holds the controller weakly, so a controller gone by then
  // does nothing. Calls made in one turn run in order, so the last one sets the final state.
  platform::DispatchQueue::main()->async(
      [weakSelf = std::weak_ptr<PCNativeUrlViewController>(platform::sharedFrom(this)), active] {
        const auto self = weakSelf.lock();
        if (!self) return;
        platform::UIView::animate(kHeightAnimationDuration, [&self, active] {
          const auto& view = self->contentView();
          view->heightConstraint()->setActive(active);
          view->layoutIfNeeded();
          // The panel re-lays out to the new height; if it is gone, this step is skipped.
          if (const auto panel = self->fpc()) panel->invalidateLayout();
        });
      });
}

void PCNativeUrlViewController::setContentHidden(bool hidden) { contentView()->setHidden(hidden); }

void PCNativeUrlViewController::setCells(std::vector<std::shared_ptr<platform::UITableViewCell>> cells) {
  // The cells are only stored here; reloadTable shows them.
  viewModel_.cells = std::move(cells);
}

int PCNativeUrlViewController::numberOfRowsInSection(platform::UITableView& /*tableView*/, int /*section*/) {
  return static_cast<int>(viewModel_.cells.size());
}

std::shared_ptr<platform::UITableViewCell> PCNativeUrlViewController::cellForRowAt(platform::UITableView& /*tableView*/,
                                                                                   platform::IndexPath indexPath) {
  // An out-of-range row gets a blank cell instead of indexing past the end.
  if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < viewModel_.cells.size()) {
    return viewModel_.cells[static_cast<std::size_t>(indexPath.row)];
  }
  return platform::make<platform::UITableViewCell>();
}

}  // namespace morvik
