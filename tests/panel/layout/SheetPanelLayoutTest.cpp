/*
 * Checks the pieces the panel's layouts are built from: the bottom layout's position, initial
 * state, anchors and backdrop dimming; the anchor table that maps states to anchors; resolving
 * reference guides against a host; and converting raw integers to the layout enumerations. States
 * in these tests are matched by identity, so a fresh state with a shared state's name is not found
 * in a table and does not dim the backdrop. Out-of-range enumeration values either come back as
 * nullopt or stop the layout code with a fatal message.
 */
#include <gtest/gtest.h>

#include "panel/layout/LayoutGuideProvider.h"
#include "panel/layout/SheetPanelBottomLayout.h"
#include "panel/layout/SheetPanelLayoutAnchor.h"
#include "platform/uikit/UILayoutGuide.h"
#include "tests/panel/support/FatalMessage.h"
#include "tests/panel/support/TestPanelHost.h"

namespace morvik {
namespace {

using platform::NSLayoutAttribute;
using testing::fatalMessageOf;
using Edge = SheetPanelReferenceEdge;
using Guide = SheetPanelLayoutReferenceGuide;

TEST(SheetPanelLayoutTest, TheBottomLayoutOpensHalfWayWithThreeFreshAnchors) {
  SheetPanelBottomLayout layout;
  EXPECT_EQ(layout.position(), SheetPanelPosition::bottom);
  EXPECT_EQ(layout.initialState(), SheetPanelState::Half());
  // Two calls to anchors() give distinct anchor objects, so changing one table cannot reach
  // another; the Full anchor sits 18 in from the safe area's top.
  const SheetPanelAnchors first = layout.anchors();
  const SheetPanelAnchors second = layout.anchors();
  EXPECT_EQ(first.states(),
            (SheetPanelStates{SheetPanelState::Full(), SheetPanelState::Half(), SheetPanelState::Tip()}));
  EXPECT_FALSE(first.contains(SheetPanelState::Hidden()));
  EXPECT_NE(first.anchor(SheetPanelState::Full()), second.anchor(SheetPanelState::Full()));
  const auto full = std::dynamic_pointer_cast<SheetPanelLayoutAnchor>(first.anchor(SheetPanelState::Full()));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->inset(), 18.0);
  EXPECT_TRUE(full->isAbsolute());
  EXPECT_EQ(full->referenceEdge(), Edge::top);
  EXPECT_EQ(full->referenceGuide(), Guide::safeArea);
}

TEST(SheetPanelLayoutTest, OnlyTheSharedFullStateDimsTheBackdrop) {
  SheetPanelBottomLayout layout;
  EXPECT_EQ(layout.backdropAlpha(SheetPanelState::Full()), 0.3);
  EXPECT_EQ(layout.backdropAlpha(SheetPanelState::Half()), 0.0);
  EXPECT_EQ(layout.backdropAlpha(SheetPanelState::Hidden()), 0.0);
  // A new state named full is a different object from SheetPanelState::Full(), so it gets no
  // dimming.
  EXPECT_EQ(layout.backdropAlpha(platform::make<SheetPanelState>("full", 1000)), 0.0);
}

TEST(SheetPanelLayoutTest, AnchorTablesKeepInsertionOrderAndMatchByIdentity) {
  const auto custom = platform::make<SheetPanelState>("custom", 500);
  const auto first = SheetPanelLayoutAnchor::absoluteInset(1, Edge::top, Guide::superview);
  const auto second = SheetPanelLayoutAnchor::absoluteInset(2, Edge::top, Guide::superview);
  // custom starts out mapped to the same anchor as the other two; set replaces its anchor in
  // place, so custom keeps its second slot.
  SheetPanelAnchors anchors{{SheetPanelState::Half(), first}, {custom, first}, {SheetPanelState::Full(), first}};
  anchors.set(custom, second);
  EXPECT_EQ(anchors.states(), (SheetPanelStates{SheetPanelState::Half(), custom, SheetPanelState::Full()}));
  EXPECT_EQ(anchors.anchor(custom), second);
  // A look-alike of Half is not the shared object, so the lookup finds nothing.
  EXPECT_EQ(anchors.anchor(platform::make<SheetPanelState>("half", 500)), nullptr);
  // The same table sorts the same way every time: ties in the order put in.
  EXPECT_EQ(sortedStates(anchors.states(), SheetPanelPosition::bottom),
            (SheetPanelStates{SheetPanelState::Full(), SheetPanelState::Half(), custom}));
}

TEST(SheetPanelLayoutTest, GuidesResolveAgainstTheHostsView) {
  testing::TestPanelHost host({390, 800}, {44, 0, 34, 0});
  const auto view = host.view();
  // The superview guide answers with the host view's own anchors and the safe-area guide with the
  // view's safeAreaLayoutGuide; the bounding guide none resolves to nullopt instead of a guide.
  const LayoutGuideProvider superview = resolvedGuide(Guide::superview, host);
  EXPECT_EQ(superview.topAnchor->item(), view);
  EXPECT_EQ(superview.rightAnchor->attribute(), NSLayoutAttribute::right);
  const LayoutGuideProvider safeArea = resolvedGuide(Guide::safeArea, host);
  EXPECT_EQ(safeArea.bottomAnchor->item(), view->safeAreaLayoutGuide());
  EXPECT_EQ(resolvedGuide(SheetPanelLayoutContentBoundingGuide::none, host), std::nullopt);
  EXPECT_EQ(resolvedGuide(SheetPanelLayoutContentBoundingGuide::safeArea, host)->leftAnchor->item(),
            view->safeAreaLayoutGuide());
  EXPECT_EQ(resolvedGuide(SheetPanelLayoutContentBoundingGuide::superview, host)->leftAnchor->item(), view);
  // The axis dimension is height for a vertical position and width for a horizontal one.
  EXPECT_EQ(superview.axisDimensionAnchor(SheetPanelPosition::top)->attribute(), NSLayoutAttribute::height);
  EXPECT_EQ(superview.axisDimensionAnchor(SheetPanelPosition::right)->attribute(), NSLayoutAttribute::width);
}

TEST(SheetPanelLayoutTest, EnumerationsAreBuiltFromTheirListedRawValuesOnly) {
  EXPECT_EQ(sheetPanelPositionFromRawValue(2), SheetPanelPosition::bottom);
  EXPECT_EQ(sheetPanelReferenceEdgeFromRawValue(1), Edge::left);
  EXPECT_EQ(sheetPanelLayoutReferenceGuideFromRawValue(1), Guide::safeArea);
  EXPECT_EQ(sheetPanelLayoutContentBoundingGuideFromRawValue(2), SheetPanelLayoutContentBoundingGuide::safeArea);
  // Both -1 and 4 fall outside the position and reference-edge ranges and give nullopt; the
  // reference guide rejects 2 and the bounding guide rejects 3.
  for (const long outside : {-1L, 4L}) {
    EXPECT_EQ(sheetPanelPositionFromRawValue(outside), std::nullopt);
    EXPECT_EQ(sheetPanelReferenceEdgeFromRawValue(outside), std::nullopt);
  }
  EXPECT_EQ(sheetPanelLayoutReferenceGuideFromRawValue(2), std::nullopt);
  EXPECT_EQ(sheetPanelLayoutContentBoundingGuideFromRawValue(3), std::nullopt);
}

TEST(SheetPanelLayoutTest, AValueOutsideAnEnumerationStopsTheLayoutCode) {
  testing::TestPanelHost host({390, 800}, {});
  const auto anchor = SheetPanelLayoutAnchor::absoluteInset(10, Edge::top, Guide::superview);
  // A position cast from an unlisted integer stops with a fatal message naming the type and the
  // raw value, both for anchors and for sortedStates, even when the list of states is empty.
  EXPECT_EQ(fatalMessageOf([&] { anchor->layoutConstraints(host, static_cast<SheetPanelPosition>(7)); }),
            "Unexpected enum case in SheetPanelPosition: 7");
  EXPECT_EQ(fatalMessageOf([] { sortedStates({}, static_cast<SheetPanelPosition>(-1)); }),
            "Unexpected enum case in SheetPanelPosition: -1");
}

}  // namespace
}  // namespace morvik
