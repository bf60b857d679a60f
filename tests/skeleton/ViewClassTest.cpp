/*
 * Checks that `viewClass` calls its naming function once per dynamic view type and then serves
 * that type from its cache, with a subclass cached separately from its base; `nameOf` counts its
 * own calls.
 */
#include "skeleton/ViewClass.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/text/UILabel.h"

namespace morvik {
namespace {

using platform::make;

class CountedLabel : public platform::UILabel {};

int classified = 0;

std::string nameOf(const platform::UIView& view) {
  ++classified;
  if (dynamic_cast<const CountedLabel*>(&view) != nullptr) {
    return "counted label";
  }
  return dynamic_cast<const platform::UILabel*>(&view) != nullptr ? "label" : "view";
}

// Each class is asked once, and a subclass is its own class, not its base's.
TEST(ViewClassTest, EachClassIsClassifiedOnceAndApart) {
  const auto view = make<platform::UIView>();
  const auto label = make<platform::UILabel>();
  const auto counted = make<CountedLabel>();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(viewClass<nameOf>(*view), "view");
    EXPECT_EQ(viewClass<nameOf>(*label), "label");
    EXPECT_EQ(viewClass<nameOf>(*counted), "counted label");
    EXPECT_EQ(viewClass<nameOf>(*make<CountedLabel>()), "counted label");
  }
  // Eight lookups over two rounds, but only three types (view, label, counted label); the second
  // counted label, made fresh, reuses its type's cached entry.
  EXPECT_EQ(classified, 3);
}

}  // namespace
}  // namespace morvik
