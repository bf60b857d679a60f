/*
 * Gives each layout item, view or guide, its ten anchors. Each one is a single-term anchor over
 * the item itself, with one attribute and coefficient 1. Positions are typed by axis, and width
 * and height are dimensions. Every call builds a new anchor object, so two calls give two distinct
 * anchors over the same item. The item is reached by casting this down to `Item`, so `Item` must
 * be the inheriting class itself.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"

namespace platform {

// The anchors every layout item offers, for views and layout guides alike:
// each call makes a fresh anchor on the item (held weakly). `Item` is the
// class that inherits this; it must live in a shared_ptr.
template <typename Item>
class MORVIK_PLATFORM_EXPORT LayoutAnchorSource {
public:
  std::shared_ptr<NSLayoutXAxisAnchor> leadingAnchor() const {
    return anchor<NSLayoutXAxisAnchor>(NSLayoutAttribute::leading);
  }
  std::shared_ptr<NSLayoutXAxisAnchor> trailingAnchor() const {
    return anchor<NSLayoutXAxisAnchor>(NSLayoutAttribute::trailing);
  }
  std::shared_ptr<NSLayoutXAxisAnchor> leftAnchor() const {
    return anchor<NSLayoutXAxisAnchor>(NSLayoutAttribute::left);
  }
  std::shared_ptr<NSLayoutXAxisAnchor> rightAnchor() const {
    return anchor<NSLayoutXAxisAnchor>(NSLayoutAttribute::right);
  }
  std::shared_ptr<NSLayoutXAxisAnchor> centerXAnchor() const {
    return anchor<NSLayoutXAxisAnchor>(NSLayoutAttribute::centerX);
  }
  std::shared_ptr<NSLayoutYAxisAnchor> topAnchor() const { return anchor<NSLayoutYAxisAnchor>(NSLayoutAttribute::top); }
  std::shared_ptr<NSLayoutYAxisAnchor> bottomAnchor() const {
    return anchor<NSLayoutYAxisAnchor>(NSLayoutAttribute::bottom);
  }
  std::shared_ptr<NSLayoutYAxisAnchor> centerYAnchor() const {
    return anchor<NSLayoutYAxisAnchor>(NSLayoutAttribute::centerY);
  }
  std::shared_ptr<NSLayoutDimension> widthAnchor() const { return anchor<NSLayoutDimension>(NSLayoutAttribute::width); }
  std::shared_ptr<NSLayoutDimension> heightAnchor() const {
    return anchor<NSLayoutDimension>(NSLayoutAttribute::height);
  }

protected:
  template <typename Anchor>
  std::shared_ptr<Anchor> anchor(NSLayoutAttribute attribute) const {
    // weak_from_this yields an empty pointer when the item is not held by a shared_ptr, and the
    // term then names no item. The casts go down to `Item`, then up to NSObject, and shed const
    // because the term holds a non-const item.
    const auto item = std::const_pointer_cast<NSObject>(
        std::static_pointer_cast<const NSObject>(static_cast<const Item*>(this)->weak_from_this().lock()));
    return make<Anchor>(std::vector<NSLayoutAnchorTerm>{NSLayoutAnchorTerm{item, attribute, 1}});
  }
};

}  // namespace platform
