#pragma once

#include <memory>
#include <optional>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/foundation/IndexPath.h"
#include "platform/uikit/scroll/UIScrollViewDelegate.h"

namespace platform {

class UITableView;
class UITableViewCell;
class UIView;

// What a table tells its delegate and asks it, beside what a scroll view
// tells. Every call is optional: the notices do nothing in the base, and a
// question answered with nil or nullopt takes the table's default (no
// header or footer view; the view's own height, or 0 without a view).
class MORVIK_PLATFORM_EXPORT UITableViewDelegate : public UIScrollViewDelegate {
public:
  virtual void willDisplayCell(UITableView&, const std::shared_ptr<UITableViewCell>&, IndexPath) {}
  virtual void didEndDisplayingCell(UITableView&, const std::shared_ptr<UITableViewCell>&, IndexPath) {}
  virtual void willDisplayHeaderView(UITableView&, const std::shared_ptr<UIView>&, int /*section*/) {}
  virtual void didEndDisplayingHeaderView(UITableView&, const std::shared_ptr<UIView>&, int /*section*/) {}
  virtual void willDisplayFooterView(UITableView&, const std::shared_ptr<UIView>&, int /*section*/) {}
  virtual void didEndDisplayingFooterView(UITableView&, const std::shared_ptr<UIView>&, int /*section*/) {}

  virtual std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int /*section*/) { return nullptr; }
  virtual std::optional<CGFloat> heightForHeaderInSection(UITableView&, int /*section*/) { return std::nullopt; }
  virtual std::shared_ptr<UIView> viewForFooterInSection(UITableView&, int /*section*/) { return nullptr; }
  virtual std::optional<CGFloat> heightForFooterInSection(UITableView&, int /*section*/) { return std::nullopt; }

  virtual void didSelectRowAt(UITableView&, IndexPath) {}
};

}  // namespace platform
