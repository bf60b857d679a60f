/*
 * Builds a list section's cell: a vertical column holding a title header above a second column of
 * rows. didInit lays out both columns and ends in showPlaceholders, which either shows the rows
 * handed over or, with a load link, fills in placeholder rows and starts loadIfNeeded.
 * handleLoadResult turns a good answer into rows through buildWidgetViews and applyWidgets. A
 * failed load or an empty result goes to showErrorThenRebuild, whose reload action re-enters
 * showPlaceholders. Once rows are shown, widgets_ is their list, and removeWidget keeps that list
 * and the stack in step.
 */
#include "cabinet/cells/PCListSectionCell.h"

#include <utility>

#include "cabinet/builders/WidgetBuilders.h"
#include "cabinet/cells/ArrangedSubviews.h"
#include "cabinet/contracts/CabinetEventParams.h"
#include "cabinet/widgets/PCItemDataButton.h"
#include "kit/ViewLayoutHelpers.h"

namespace morvik {
namespace {

// Both the outer column and the rows column use this: vertical, with no gaps, and each view
// stretched across the full width.
std::shared_ptr<platform::UIStackView> makeColumn() {
  auto column = platform::make<platform::UIStackView>();
  column->setAxis(platform::UILayoutConstraintAxis::vertical);
  column->setSpacing(0);
  column->setAlignment(platform::UIStackViewAlignment::fill);
  column->setDistribution(platform::UIStackViewDistribution::fill);
  return column;
}

}  // namespace

// networkService_ is made in the initializer by calling makeNetworkService_. This works only
// because makeNetworkService_ is declared, and so initialized, before it.
PCListSectionCell::PCListSectionCell(PCListSectionModel model, std::optional<std::string> load,
                                     std::vector<std::shared_ptr<platform::UIView>> widgets,
                                     std::optional<std::string> identifier, NetworkServiceMaker makeNetworkService,
                                     const std::shared_ptr<PersonalCabinetViewDelegate>& delegate)
    : UITableViewCell(platform::UITableViewCellStyle::defaultStyle, std::move(identifier)),
      makeNetworkService_(std::move(makeNetworkService)),
      networkService_(makeNetworkService_()),
      widgets_(std::move(widgets)),
      load_(std::move(load)),
      model_(std::move(model)),
      delegate_(delegate) {}

void PCListSectionCell::didInit() {
  UITableViewCell::didInit();
  setSelectionStyle(platform::UITableViewCellSelectionStyle::none);
  setBackgroundColor(platform::UIColor::clear());
  headerView_ = platform::make<PCListSectionHeaderView>(model_.title, model_.iconUrlString);
  headerView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The header stays in the column but is hidden unless isNonEmpty accepts the title.
  headerView_->setHidden(!isNonEmpty(model_.title));
  widgetsStackView_ = makeColumn();
  mainStackView_ = makeColumn();
  mainStackView_->addArrangedSubview(headerView_);
  mainStackView_->addArrangedSubview(widgetsStackView_);
  contentView()->addSubview(mainStackView_);
  pinToSuperviewEdges(*mainStackView_);
  // This must come last: it fills widgetsStackView_, which exists only from the lines above.
  showPlaceholders();
}

void PCListSectionCell::showPlaceholders() {
  // The stack is cleared first because the reload action re-enters here with whatever rows or
  // placeholders were last shown.
  removeAllArrangedSubviews(*widgetsStackView_);
  if (load_) {
    // With a link, the rows handed over are not shown. kPlaceholderRows skeleton buttons hold the
    // place until the load answers.
    for (int row = 0; row < kPlaceholderRows; ++row) {
      widgetsStackView_->addArrangedSubview(platform::make<PCItemDataSkeletonButton>());
    }
    loadIfNeeded(*load_);
    return;
  }
  // Without a link, the given rows go straight in and the show event is reported at once.
  for (const auto& row : widgets_) widgetsStackView_->addArrangedSubview(row);
  sendShowEvent();
}

void PCListSectionCell::loadIfNeeded(const std::string& load) {
  // Only the link is captured. The cell reaches the callback through loadWidgetData, and the
  // captured link lets a failed load be retried on its own.
  loadWidgetData<PCListSectionResponse, PCListSectionCell>(
      *networkService_, load, platform::sharedFrom(this),
      [load](PCListSectionCell& cell, WidgetLoadResult<PCListSectionResponse> result) {
        cell.handleLoadResult(load, result);
      });
}

void PCListSectionCell::handleLoadResult(const std::string& load,
                                         const WidgetLoadResult<PCListSectionResponse>& result) {
  if (!result) {
    // The placeholders stay; the reload repeats the load alone.
    if (const auto delegate = delegate_.lock()) {
      // The retry holds the cell weakly, so a cell that is already gone is simply not reloaded.
      delegate->showError([weakSelf = std::weak_ptr<PCListSectionCell>(platform::sharedFrom(this)), load] {
        if (const auto self = weakSelf.lock()) self->loadIfNeeded(load);
      });
    }
    return;
  }
  // The cell passes itself as cleanup target, so each built row reports its own removal back
  // through removeWidget.
  applyWidgets(
      buildWidgetViews(result.value().widgets, delegate_.lock(), platform::sharedFrom(this), makeNetworkService_));
}

void PCListSectionCell::applyWidgets(std::vector<std::shared_ptr<platform::UIView>> rows) {
  // An answer with no buildable rows is handled like a failure, and the placeholders are left in
  // place.
  if (rows.empty()) {
    showErrorThenRebuild();
    return;
  }
  // The new rows replace the list before the relayout, so a later removeWidget finds them.
  widgets_ = std::move(rows);
  removeAllArrangedSubviews(*widgetsStackView_);
  for (const auto& row : widgets_) widgetsStackView_->addArrangedSubview(row);
  if (const auto delegate = delegate_.lock()) delegate->recalculateHeight();
  sendShowEvent();
}

void PCListSectionCell::removeWidget(const std::shared_ptr<platform::UIView>& widget) {
  // The view leaves the stack, its superview and the list. Erasing a view that is not in the list
  // leaves the list unchanged.
  widgetsStackView_->removeArrangedSubview(widget);
  widget->removeFromSuperview();
  std::erase(widgets_, widget);
  if (const auto delegate = delegate_.lock()) delegate->recalculateHeight();
  // The cell stays: the host shows its error state in it.
  if (widgets_.empty()) showErrorThenRebuild();
}

void PCListSectionCell::sendShowEvent() {
  // Only the action is set; every other event field is left empty.
  if (const auto delegate = delegate_.lock()) {
    delegate->sendAnalyticsEvent(AnalyticsEvent::personalCabinetPopupScreen,
                                 makeCabinetEventParams(CabinetEventAction::show, std::nullopt, std::nullopt,
                                                        std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  }
}

void PCListSectionCell::showErrorThenRebuild() {
  // Without a host there is nowhere to show the error, so nothing happens and the cell keeps what
  // it shows.
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  // The reload goes back through showPlaceholders. With a link that means placeholders and a fresh
  // load; without one, the kept rows go back in.
  delegate->showError([weakSelf = std::weak_ptr<PCListSectionCell>(platform::sharedFrom(this))] {
    if (const auto self = weakSelf.lock()) self->showPlaceholders();
  });
}

}  // namespace morvik
