#pragma once

#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIView.h"

namespace platform {

class UICollectionView;

// A view a collection view places and reuses: a supplementary view (a
// section's header or footer), or the base of a cell. A view made by a
// collection view from its registered class carries the identifier it was
// registered under. Main thread only.
class MORVIK_PLATFORM_EXPORT UICollectionReusableView : public UIView {
public:
  using UIView::UIView;

  const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
  // Before the collection view hands the view out again; the base does nothing.
  virtual void prepareForReuse() {}

private:
  friend class UICollectionView;

  std::optional<std::string> reuseIdentifier_;
};

// One item of a collection: what it shows goes into `contentView`, which
// fills the cell and is pinned to its edges.
class MORVIK_PLATFORM_EXPORT UICollectionViewCell : public UICollectionReusableView {
public:
  using UICollectionReusableView::UICollectionReusableView;

  const std::shared_ptr<UIView>& contentView() const { return contentView_; }

protected:
  void didInit() override;

private:
  std::shared_ptr<UIView> contentView_;
};

}  // namespace platform
