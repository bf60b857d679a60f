/*
 * Drives the load-and-place cycle. reloadData only marks the view; the next layoutSubviews pools
 * every shown view, reads section and item counts from the data source, asks it for a view for
 * each element the layout reports, and frames them. Later passes re-place elements only when the
 * bounds size has changed, matching fresh attributes by index path and kind. The query rectangle
 * covers all space, so every element is loaded, not just those on screen.
 */
#include "platform/uikit/lists/UICollectionView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/foundation/NSException.h"

namespace platform {
namespace {

// Every element is asked for, wherever it lies.
constexpr CGRect everywhere{-1e12, -1e12, 2e12, 2e12};

[[noreturn]] void raiseInconsistency(std::string reason) {
  NSException{std::string(NSInternalInconsistencyException), std::move(reason)}.raise();
}

// A cell has no element kind, so a cell and a header at the same index path are different
// elements.
bool sameElement(const UICollectionViewLayoutAttributes& first, const UICollectionViewLayoutAttributes& second) {
  return first.indexPath == second.indexPath && first.representedElementKind == second.representedElementKind;
}

}  // namespace

UICollectionView::UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout)
    : UIScrollView(frame), layout_(std::move(layout)) {}

void UICollectionView::didInit() {
  UIScrollView::didInit();
  if (!layout_) {
    NSException{std::string(NSInvalidArgumentException),
                "UICollectionView must be initialized with a non-nil layout parameter"}
        .raise();
  }
  layout_->collectionView_ = std::static_pointer_cast<UICollectionView>(sharedFrom(this));
}

void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout) {
  if (!layout) {
    NSException{std::string(NSInvalidArgumentException), "the collection view's layout may not be nil"}.raise();
  }
  layout_ = std::move(layout);
  layout_->collectionView_ = std::static_pointer_cast<UICollectionView>(sharedFrom(this));
  // Clearing the placed size makes the next layout pass place elements with the new layout even
  // when the size is unchanged.
  placedSize_.reset();
  setNeedsLayout();
}

void UICollectionView::setDataSource(const std::shared_ptr<UICollectionViewDataSource>& dataSource) {
  // Setting the current source again does nothing; nil or a different source clears the shown
  // views and reloads.
  if (dataSource && dataSource_.lock() == dataSource) {
    return;
  }
  endDisplayingAll();
  dataSource_ = dataSource;
  reloadData();
}

std::shared_ptr<UICollectionViewDelegate> UICollectionView::delegate() const {
  return std::dynamic_pointer_cast<UICollectionViewDelegate>(UIScrollView::delegate());
}

void UICollectionView::setDelegate(const std::shared_ptr<UICollectionViewDelegate>& delegate) {
  UIScrollView::setDelegate(delegate);
}

void UICollectionView::reloadData() {
  needsReload_ = true;
  setNeedsLayout();
}

int UICollectionView::numberOfItemsInSection(int section) const {
  // A section outside the loaded counts reports zero items instead of failing.
  return section >= 0 && section < numberOfSections() ? itemCounts_[static_cast<std::size_t>(section)] : 0;
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCell(const std::string& identifier, IndexPath) {
  auto cell = cells_.dequeue(identifier);
  if (!cell) {
    raiseInconsistency("could not dequeue a view of kind: UICollectionElementKindCell with identifier " + identifier +
                       " - must register a nib or a class for the identifier or connect a prototype "
                       "cell in a storyboard");
  }
  return cell;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryView(
    const std::string& kind, const std::string& identifier, IndexPath) {
  // Queues are kept per kind; an unknown kind gets an empty queue, which yields nil.
  auto view = supplementaryViews_[kind].dequeue(identifier);
  if (!view) {
    raiseInconsistency("could not dequeue a view of kind: " + kind + " with identifier " + identifier +
                       " - must register a nib or a class for the identifier or connect a prototype cell in a "
                       "storyboard");
  }
  return view;
}

void UICollectionView::endDisplayingAll() {
  // elements_ is emptied first, and each view is pooled under its reuse identifier; a view without
  // one is only removed from the hierarchy.
  const auto elements = std::exchange(elements_, {});
  for (const Element& element : elements) {
    element.view->removeFromSuperview();
    const auto& identifier = element.view->reuseIdentifier();
    if (!identifier) {
      continue;
    }
    if (const auto& kind = element.attributes.representedElementKind) {
      supplementaryViews_[*kind].enqueue(element.view, *identifier);
    } else {
      cells_.enqueue(std::static_pointer_cast<UICollectionViewCell>(element.view), *identifier);
    }
  }
  placedSize_.reset();
}

void UICollectionView::loadElements() {
  itemCounts_.clear();
  const auto source = dataSource();
  if (!source) {
    return;
  }
  // A source that gives no section count gets one section; negative counts are clamped, so -3
  // items becomes 0.
  const int sections = std::max(0, source->numberOfSections(*this).value_or(1));
  for (int section = 0; section < sections; ++section) {
    itemCounts_.push_back(std::max(0, source->numberOfItemsInSection(*this, section)));
  }
  // prepare runs after the counts are stored, so a layout that reads numberOfItemsInSection sees
  // the new ones.
  layout_->prepare();
  for (const auto& attributes : layout_->layoutAttributesForElements(everywhere)) {
    if (const auto& kind = attributes.representedElementKind) {
      const auto view = source->viewForSupplementaryElementOfKind(*this, *kind, attributes.indexPath);
      // A supplementary view is optional: no answer or a nil view skips the element, whereas a
      // missing cell raises.
      if (view && *view) {
        // The returned view may be one that endDisplayingAll just pooled and the source took back
        // without a dequeue; forgetting it keeps it from being handed out twice.
        supplementaryViews_[*kind].forget(**view);
        elements_.push_back({attributes, *view});
      }
      continue;
    }
    auto cell = source->cellForItemAt(*this, attributes.indexPath);
    if (!cell) {
      raiseInconsistency("the collection view's data source did not return a valid cell for index path (" +
                         std::to_string(attributes.indexPath.section) + ", " +
                         std::to_string(attributes.indexPath.item()) + ")");
    }
    cells_.forget(*cell);
    elements_.push_back({attributes, std::move(cell)});
  }
}

void UICollectionView::place() {
  const auto self = sharedFrom(this);
  // The layout is asked again so that a size change yields fresh frames; an element the layout no
  // longer lists keeps its previous attributes.
  layout_->prepare();
  const auto placed = layout_->layoutAttributesForElements(everywhere);
  for (Element& element : elements_) {
    const auto found = std::find_if(placed.begin(), placed.end(), [&](const auto& attributes) {
      return sameElement(attributes, element.attributes);
    });
    if (found != placed.end()) {
      element.attributes = *found;
    }
    element.view->setFrame(element.attributes.frame);
    if (element.view->superview().get() != this) {
      addSubview(element.view);
    }
  }
  if (const CGSize size = layout_->collectionViewContentSize(); size != contentSize()) {
    setContentSize(size);
  }
  // Remembered so that layoutSubviews can skip placement while the bounds size stays the same.
  placedSize_ = bounds().size;
}

void UICollectionView::layoutSubviews() {
  UIScrollView::layoutSubviews();
  if (needsReload_) {
    needsReload_ = false;
    endDisplayingAll();
    loadElements();
  } else if (placedSize_ == bounds().size) {
    return;
  }
  place();
}

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItem(IndexPath indexPath) const {
  for (const Element& element : elements_) {
    if (!element.attributes.representedElementKind && element.attributes.indexPath == indexPath) {
      return std::static_pointer_cast<UICollectionViewCell>(element.view);
    }
  }
  return nullptr;
}

// Returns every loaded cell in layout order, whether or not it lies within the visible bounds.
std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() const {
  std::vector<std::shared_ptr<UICollectionViewCell>> cells;
  for (const Element& element : elements_) {
    if (!element.attributes.representedElementKind) {
      cells.push_back(std::static_pointer_cast<UICollectionViewCell>(element.view));
    }
  }
  return cells;
}

}  // namespace platform
