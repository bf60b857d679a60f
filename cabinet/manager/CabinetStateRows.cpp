/*
 * Builds the loader and error rows the table shows on their own. Each row wraps one content view
 * in a plain clear table cell of fixed height.
 */
#include "cabinet/manager/CabinetStateRows.h"

#include <utility>

#include "core/appearance/Palette.h"
#include "kit/ViewLayoutHelpers.h"
#include "kit/state/CatErrorView.h"
#include "kit/state/LoadingView.h"

namespace morvik {
namespace {

// The content is pinned to the content view's edges, and the fixed height constraint sizes the row
// whatever the content's own measure is.
std::shared_ptr<platform::UITableViewCell> makeRow(const std::shared_ptr<platform::UIView>& content,
                                                   platform::CGFloat height) {
  auto row = platform::make<platform::UITableViewCell>(platform::UITableViewCellStyle::defaultStyle, std::nullopt);
  row->setBackgroundColor(platform::UIColor::clear());
  row->contentView()->setBackgroundColor(platform::UIColor::clear());
  row->contentView()->addSubview(content);
  pinToSuperviewEdges(*content);
  row->contentView()->heightAnchor()->constraintEqualToConstant(height)->setActive(true);
  return row;
}

}  // namespace

std::shared_ptr<platform::UITableViewCell> makeCabinetLoaderRow() {
  auto spinner = platform::make<LoadingView>();
  // The colour is read once when the row is made; a row that is kept keeps that colour.
  spinner->setActivityColor(Palette::themeColor());
  return makeRow(spinner, kCabinetLoaderRowHeight);
}

std::shared_ptr<platform::UITableViewCell> makeCabinetErrorRow(std::function<void()> reload) {
  // Reload is moved into the error view, which holds it from then on.
  return makeRow(platform::make<CatErrorView>(false, std::move(reload)), kCabinetErrorRowHeight);
}

}  // namespace morvik
