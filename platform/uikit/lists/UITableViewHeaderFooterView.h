#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIView.h"

namespace platform {

// A section's header or footer in a table: what it shows goes into
// `contentView`, which fills it and is pinned to its edges; an optional
// `backgroundView` lies behind the content, filling the view. Reused by
// identifier as cells are. Made with `make<View>(reuseIdentifier)`. Main
// thread only.
class MORVIK_PLATFORM_EXPORT UITableViewHeaderFooterView : public UIView {
public:
  explicit UITableViewHeaderFooterView(std::optional<std::string> reuseIdentifier = std::nullopt);

  const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
  const std::shared_ptr<UIView>& contentView() const { return contentView_; }
  const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<UIView> view);

  // Before the table hands the view out again; the base does nothing.
  virtual void prepareForReuse() {}

  void layoutSubviews() override;

protected:
  void didInit() override;

private:
  std::optional<std::string> reuseIdentifier_;
  std::shared_ptr<UIView> contentView_;
  std::shared_ptr<UIView> backgroundView_;
};

}  // namespace platform
