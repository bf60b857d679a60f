#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/foundation/IndexPath.h"
#include "platform/uikit/lists/ReuseQueue.h"
#include "platform/uikit/lists/UICollectionReusableView.h"
#include "platform/uikit/lists/UICollectionViewDataSource.h"
#include "platform/uikit/lists/UICollectionViewLayout.h"
#include "platform/uikit/scroll/UIScrollView.h"

namespace platform {

// A scroll view that shows the items of its data source where its layout
// puts them. As tables do, it reads its data source at the layout after
// `reloadData` (or a new data source), asks for every element the layout
// places (none is left out for being off screen) and holds them as direct
// subviews; the content size is the layout's. Elements that leave are set
// aside for a dequeue under their reuse identifier. A new size places the
// elements again without asking for them.
//
// The data source and the delegate are held weakly; the layout strongly.
// Main thread only.
class MORVIK_PLATFORM_EXPORT UICollectionView : public UIScrollView {
public:
  static constexpr const char* elementKindSectionHeader = "UICollectionElementKindSectionHeader";
  static constexpr const char* elementKindSectionFooter = "UICollectionElementKindSectionFooter";

  UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout);

  const std::shared_ptr<UICollectionViewLayout>& collectionViewLayout() const { return layout_; }
  void setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout);

  std::shared_ptr<UICollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(const std::shared_ptr<UICollectionViewDataSource>& dataSource);
  std::shared_ptr<UICollectionViewDelegate> delegate() const;
  void setDelegate(const std::shared_ptr<UICollectionViewDelegate>& delegate);

  void reloadData();
  // The counts read at the last reload.
  int numberOfSections() const { return static_cast<int>(itemCounts_.size()); }
  int numberOfItemsInSection(int section) const;

  // `register(_:forCellWithReuseIdentifier:)`: dequeues make a `Cell(CGRect)`.
  template <typename Cell>
  void registerCell(const std::string& identifier) {
    cells_.registerFactory(identifier, [identifier] {
      auto cell = make<Cell>(CGRect::zero());
      cell->reuseIdentifier_ = identifier;
      return std::static_pointer_cast<UICollectionViewCell>(cell);
    });
  }
  // `register(_:forSupplementaryViewOfKind:withReuseIdentifier:)`.
  template <typename View>
  void registerSupplementaryView(const std::string& kind, const std::string& identifier) {
    supplementaryViews_[kind].registerFactory(identifier, [identifier] {
      auto view = make<View>(CGRect::zero());
      view->reuseIdentifier_ = identifier;
      return std::static_pointer_cast<UICollectionReusableView>(view);
    });
  }
  // A view set aside under the identifier (after its prepareForReuse), else
  // a new one of the registered class. Without a registration they raise
  // NSInternalInconsistencyException, as the platform does.
  std::shared_ptr<UICollectionViewCell> dequeueReusableCell(const std::string& identifier, IndexPath indexPath);
  std::shared_ptr<UICollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind,
                                                                             const std::string& identifier,
                                                                             IndexPath indexPath);

  std::shared_ptr<UICollectionViewCell> cellForItem(IndexPath indexPath) const;
  std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells() const;

  void layoutSubviews() override;

protected:
  void didInit() override;

private:
  struct Element {
    UICollectionViewLayoutAttributes attributes;
    std::shared_ptr<UICollectionReusableView> view;
  };

  void endDisplayingAll();
  void loadElements();
  // Asks the layout where everything goes and moves the elements there.
  void place();

  std::shared_ptr<UICollectionViewLayout> layout_;
  std::weak_ptr<UICollectionViewDataSource> dataSource_;
  std::vector<int> itemCounts_;
  std::vector<Element> elements_;
  bool needsReload_ = true;
  std::optional<CGSize> placedSize_;
  ReuseQueue<UICollectionViewCell> cells_;
  std::map<std::string, ReuseQueue<UICollectionReusableView>> supplementaryViews_;
};

}  // namespace platform
