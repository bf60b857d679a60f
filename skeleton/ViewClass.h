#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/uikit/UIView.h"

namespace morvik {

// What the skeleton asks of a view's class (where its children come from,
// which record keeps its state, whether it draws lines of text) is worked
// out once per class by `classify`, a chain of type checks: a show and a
// hide ask it of every view several times. Main thread only.
//
//   enum class ListKind { none, table, collection };
//   ListKind listKindOf(const UIView& view) { ...dynamic_cast... }
//   switch (viewClass<listKindOf>(view)) { ... }
template <auto classify>
auto viewClass(const platform::UIView& view) {
  using Kind = decltype(classify(view));
  // Never destroyed: views may go while the process exits.
  static auto* const known = new std::vector<std::pair<const std::type_info*, Kind>>();
  const std::type_info& type = typeid(view);
  for (const auto& [each, kind] : *known) {
    if (each == &type) {
      return kind;
    }
  }
  const Kind kind = classify(view);
  known->emplace_back(&type, kind);
  return kind;
}

}  // namespace morvik
