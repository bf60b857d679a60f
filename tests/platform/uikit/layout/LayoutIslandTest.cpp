// Subtrees solved as islands of their own give the frames one solve of the
// whole tree gives: generated screens (stacks of rows of mixed kinds, nested
// stacks, text that wraps, conflicting priorities, rows whose height the
// outside overrides or reaches into, content squeezed outside the rows) are
// laid out both ways and compared,
// after the first layout, a width change, a constant edit inside a row and
// a change of content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/LayoutEngine.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "platform/uikit/layout/UIStackView.h"
#include "tests/support/OSLogCapture.h"

namespace platform {
namespace {

using morvik::testing::OSLogCapture;

// Content of a fixed size.
class SizedView : public UIView {
public:
  explicit SizedView(CGSize size) : size_(size) { setTranslatesAutoresizingMaskIntoConstraints(false); }
  CGSize intrinsicContentSize() const override { return size_; }

private:
  CGSize size_;
};

// Text that wraps: 20 points a line, as many lines as `textWidth` needs.
class WrappingView : public UIView {
public:
  explicit WrappingView(CGFloat textWidth) : textWidth_(textWidth) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
  }
  CGSize intrinsicContentSize() const override { return {textWidth_, 20}; }
  std::optional<CGFloat> intrinsicContentHeight(CGFloat width) const override {
    return 20 * std::max(1.0, std::ceil(textWidth_ / std::max(width, 1.0)));
  }
  void setTextWidth(CGFloat textWidth) {
    textWidth_ = textWidth;
    invalidateIntrinsicContentSize();
  }

private:
  CGFloat textWidth_;
};

std::shared_ptr<UIView> container() {
  auto view = make<UIView>();
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  return view;
}

void pin(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& around, CGFloat inset) {
  NSLayoutConstraint::activateConstraints({
      view->leadingAnchor()->constraintEqualToAnchor(around->leadingAnchor(), inset),
      view->trailingAnchor()->constraintEqualToAnchor(around->trailingAnchor(), -inset),
      view->topAnchor()->constraintEqualToAnchor(around->topAnchor(), inset),
      view->bottomAnchor()->constraintEqualToAnchor(around->bottomAnchor(), -inset),
  });
}

std::shared_ptr<NSLayoutConstraint> withPriority(std::shared_ptr<NSLayoutConstraint> constraint, float priority) {
  constraint->setPriority(UILayoutPriority(priority));
  return constraint;
}

// A screen made from a seed: the same seed makes the same screen. Keeps
// what the later changes touch.
class Screen {
public:
  explicit Screen(unsigned seed) : random_(seed) {
    root = make<UIView>(CGRect{0, 0, 390, 3000});
    list = make<UIStackView>();
    list->setAxis(UILayoutConstraintAxis::vertical);
    list->setSpacing(pick(3) * 4);
    list->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(list);
    ruler = make<UIView>(CGRect{0, 0, 1, 90});
    root->addSubview(ruler);
    NSLayoutConstraint::activateConstraints({
        list->topAnchor()->constraintEqualToAnchor(root->topAnchor(), 10),
        list->leadingAnchor()->constraintEqualToAnchor(root->leadingAnchor(), 5),
        list->trailingAnchor()->constraintEqualToAnchor(root->trailingAnchor(), -5),
    });
    const int count = 3 + pick(8);
    for (int index = 0; index < count; ++index) {
      list->addArrangedSubview(row(2));
    }
    reachFromOutside();
    if (pick(3) == 0) {
      squeezeOutside();
    }
  }

  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  CGFloat textWidth() { return 40 + pick(38) * 10; }

  std::shared_ptr<UIView> root;
  std::shared_ptr<UIStackView> list;
  std::shared_ptr<UIView> ruler;  // what some rows' height is tied to
  std::vector<std::shared_ptr<NSLayoutConstraint>> insets;
  std::vector<std::shared_ptr<WrappingView>> texts;

private:
  std::shared_ptr<UIView> row(int depth) {
    switch (pick(depth > 0 ? 6 : 4)) {
      case 0:
        return overridable(itemRow());
      case 1:
        return overridable(card());
      case 2:
        return overridable(preferences());
      case 3: {
        auto plain = container();
        plain->heightAnchor()->constraintEqualToConstant(44)->setActive(true);
        return plain;
      }
      case 4: {
        auto nested = make<UIStackView>();
        nested->setAxis(UILayoutConstraintAxis::vertical);
        nested->setSpacing(4);
        for (int index = 0, count = 2 + pick(2); index < count; ++index) {
          nested->addArrangedSubview(row(depth - 1));
        }
        return nested;
      }
      default: {
        auto across = make<UIStackView>();
        across->setDistribution(UIStackViewDistribution::fillEqually);
        across->setSpacing(8);
        for (int index = 0, count = 2 + pick(2); index < count; ++index) {
          across->addArrangedSubview(card());
        }
        return across;
      }
    }
  }

  std::shared_ptr<UIView> overridable(std::shared_ptr<UIView> view) {
    overridables_.push_back(view);
    return view;
  }

  // Icon, text of at most two lines and an arrow in a row 56 high unless the
  // text needs more, as the cabinet's rows are.
  std::shared_ptr<UIView> itemRow() {
    auto view = container();
    auto icon = make<SizedView>(CGSize{36, 36});
    auto text = make<WrappingView>(textWidth());
    auto arrow = make<SizedView>(CGSize{24, 24});
    for (const auto& part : std::vector<std::shared_ptr<UIView>>{icon, text, arrow}) {
      view->addSubview(part);
    }
    const auto leading = icon->leadingAnchor()->constraintEqualToAnchor(view->leadingAnchor(), 16);
    insets.push_back(leading);
    NSLayoutConstraint::activateConstraints({
        leading,
        icon->centerYAnchor()->constraintEqualToAnchor(view->centerYAnchor()),
        text->leadingAnchor()->constraintEqualToAnchor(icon->trailingAnchor(), 12),
        text->centerYAnchor()->constraintEqualToAnchor(view->centerYAnchor()),
        text->topAnchor()->constraintGreaterThanOrEqualToAnchor(view->topAnchor(), 8),
        arrow->leadingAnchor()->constraintGreaterThanOrEqualToAnchor(text->trailingAnchor(), 8),
        arrow->trailingAnchor()->constraintEqualToAnchor(view->trailingAnchor(), -8),
        arrow->centerYAnchor()->constraintEqualToAnchor(view->centerYAnchor()),
        withPriority(view->heightAnchor()->constraintEqualToConstant(56), 999),
    });
    texts.push_back(text);
    return view;
  }

  // Wrapping text inset on every side: the height follows the width.
  std::shared_ptr<UIView> card() {
    auto view = container();
    auto text = make<WrappingView>(textWidth());
    view->addSubview(text);
    pin(text, view, 12);
    texts.push_back(text);
    return view;
  }

  // A box whose wishes conflict, decided by their priorities.
  std::shared_ptr<UIView> preferences() {
    auto view = container();
    auto box = container();
    view->addSubview(box);
    pin(box, view, 4);
    NSLayoutConstraint::activateConstraints({
        withPriority(box->heightAnchor()->constraintEqualToConstant(40), 750),
        withPriority(box->heightAnchor()->constraintEqualToConstant(60), 500),
        box->heightAnchor()->constraintGreaterThanOrEqualToConstant(30),
    });
    return view;
  }

  // Some rows have their height decided from outside, at a priority that
  // may lose to theirs, or a view inside them tied to the list.
  void reachFromOutside() {
    for (const auto& each : overridables_) {
      switch (pick(6)) {
        case 0:
          withPriority(each->heightAnchor()->constraintEqualToAnchor(ruler->heightAnchor()), pick(2) == 0 ? 1000 : 300)
              ->setActive(true);
          break;
        case 1: {
          const auto inner = each->subviews().front();
          withPriority(inner->leadingAnchor()->constraintGreaterThanOrEqualToAnchor(list->leadingAnchor(), 20), 999)
              ->setActive(true);
          break;
        }
        default:
          break;
      }
    }
  }

  // Content wider than the screen between required edges, outside every
  // row: a break above the fitting level that no island's height forces.
  void squeezeOutside() {
    const auto wide = make<SizedView>(CGSize{500, 30});
    root->addSubview(wide);
    NSLayoutConstraint::activateConstraints({
        wide->leadingAnchor()->constraintEqualToAnchor(root->leadingAnchor()),
        wide->trailingAnchor()->constraintEqualToAnchor(root->trailingAnchor()),
        wide->bottomAnchor()->constraintEqualToAnchor(root->bottomAnchor(), -10),
    });
  }

  std::mt19937 random_;
  std::vector<std::shared_ptr<UIView>> overridables_;
};

void expectSameFrames(const UIView& decomposed, const UIView& whole, const std::string& path) {
  const CGRect mine = decomposed.frame();
  const CGRect theirs = whole.frame();
  constexpr CGFloat noise = 1e-6;
  EXPECT_TRUE(std::abs(mine.origin.x - theirs.origin.x) < noise && std::abs(mine.origin.y - theirs.origin.y) < noise &&
              std::abs(mine.size.width - theirs.size.width) < noise &&
              std::abs(mine.size.height - theirs.size.height) < noise)
      << path << ": " << mine.origin.x << "," << mine.origin.y << " " << mine.size.width << "x" << mine.size.height
      << " against the whole tree's " << theirs.origin.x << "," << theirs.origin.y << " " << theirs.size.width << "x"
      << theirs.size.height;
  ASSERT_EQ(decomposed.subviews().size(), whole.subviews().size()) << path;
  for (std::size_t index = 0; index < decomposed.subviews().size(); ++index) {
    expectSameFrames(*decomposed.subviews()[index], *whole.subviews()[index], path + "/" + std::to_string(index));
  }
}

class LayoutIslandTest : public ::testing::Test {
protected:
  void TearDown() override { LayoutEngine::setSolvesIslandsApart(true); }

  // Applies `change` to both screens (anything with a `root`) and lays each out its own way.
  template <typename AnyScreen>
  static void layOutBoth(AnyScreen& decomposed, AnyScreen& whole, const std::function<void(AnyScreen&)>& change) {
    LayoutEngine::setSolvesIslandsApart(false);
    change(whole);
    whole.root->layoutIfNeeded();
    LayoutEngine::setSolvesIslandsApart(true);
    change(decomposed);
    decomposed.root->layoutIfNeeded();
  }
};

TEST_F(LayoutIslandTest, GeneratedScreensGetTheWholeTreesFrames) {
  const auto nothing = [](Screen&) {};
  const std::vector<std::pair<std::string, std::function<void(Screen&)>>> changes{
      {"first layout", nothing},
      {"narrower",
       [](Screen& screen) {
         screen.root->setFrame({0, 0, 320, 3000});
       }},
      {"inset edited",
       [](Screen& screen) {
         for (const auto& inset : screen.insets) {
           inset->setConstant(24);
         }
       }},
      {"text changed",
       [](Screen& screen) {
         for (std::size_t index = 0; index < screen.texts.size(); index += 2) {
           screen.texts[index]->setTextWidth(300);
         }
       }},
      {"wider",
       [](Screen& screen) {
         screen.root->setFrame({0, 0, 600, 3000});
       }},
  };
  OSLogCapture logs;
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Screen decomposed(seed);
    Screen whole(seed);
    for (const auto& [name, change] : changes) {
      SCOPED_TRACE(name);
      layOutBoth(decomposed, whole, change);
      expectSameFrames(*decomposed.root, *whole.root, "root");
    }
    if (HasFailure()) {
      return;
    }
  }
  EXPECT_TRUE(logs.entries().empty()) << logs.entries().front().message;
}

// A break outside the rows that their heights do not force leaves them
// islands; a wish from outside that a row's height would break merges them.
TEST_F(LayoutIslandTest, ABreakOutsideTheRowsThatTheirHeightsDoNotForceKeepsThemApart) {
  for (const bool overridden : {false, true}) {
    SCOPED_TRACE(overridden ? "a row's height wished from outside" : "the squeeze only");
    const auto root = make<UIView>(CGRect{0, 0, 390, 800});
    const auto wide = make<SizedView>(CGSize{500, 30});
    const auto ruler = make<UIView>(CGRect{0, 0, 1, 30});
    root->addSubview(ruler);
    std::vector<std::shared_ptr<UIView>> rows;
    for (const CGFloat contentHeight : {20.0, 40.0, 20.0}) {
      auto row = container();
      auto content = make<SizedView>(CGSize{100, contentHeight});
      row->addSubview(content);
      pin(content, row, 12);
      root->addSubview(row);
      NSLayoutConstraint::activateConstraints({
          row->topAnchor()->constraintEqualToAnchor(rows.empty() ? root->topAnchor() : rows.back()->bottomAnchor()),
          row->leadingAnchor()->constraintEqualToAnchor(root->leadingAnchor()),
          row->trailingAnchor()->constraintEqualToAnchor(root->trailingAnchor()),
      });
      rows.push_back(row);
    }
    root->addSubview(wide);
    NSLayoutConstraint::activateConstraints({
        wide->leadingAnchor()->constraintEqualToAnchor(root->leadingAnchor()),
        wide->trailingAnchor()->constraintEqualToAnchor(root->trailingAnchor()),
        wide->topAnchor()->constraintEqualToAnchor(rows.back()->bottomAnchor(), 8),
    });
    if (overridden) {
      withPriority(rows[1]->heightAnchor()->constraintEqualToAnchor(ruler->heightAnchor()), 800)->setActive(true);
    }
    root->updateConstraintsIfNeeded();
    LayoutEngine engine(*root);
    engine.update();
    engine.applyFrames();

    const CGFloat height = overridden ? 30 : 64;
    EXPECT_EQ(rows[1]->frame(), (CGRect{0, 44, 390, height}));
    EXPECT_EQ(wide->frame(), (CGRect{0, 44 + height + 44 + 8, 390, 30}));
    for (const auto& row : rows) {
      EXPECT_EQ(engine.solvesApart(*row), !overridden);
    }
  }
}

// Rows placed by frames, each with content inside that decides its own size
// but not the row's: the engine above keeps each row's size by its mask, so
// the rows are solved apart, and a row whose mask lets its height follow
// the root's is taken in. The frames are the whole tree's, also after a row
// is given another height by hand.
TEST_F(LayoutIslandTest, RowsThatKeepTheirFramesByTheirMasksAreSolvedApart) {
  struct FramedRows {
    FramedRows() {
      root = make<UIView>(CGRect{0, 0, 390, 800});
      for (int index = 0; index < 4; ++index) {
        auto row = make<UIView>(CGRect{0, index * 56.0, 390, 56});
        auto title = make<SizedView>(CGSize{120, 20});
        auto icon = make<SizedView>(CGSize{40, 40});
        row->addSubview(title);
        row->addSubview(icon);
        NSLayoutConstraint::activateConstraints({
            title->leadingAnchor()->constraintEqualToAnchor(row->leadingAnchor(), 68),
            title->topAnchor()->constraintEqualToAnchor(row->topAnchor(), 8),
            icon->leadingAnchor()->constraintEqualToAnchor(row->leadingAnchor(), 16),
            icon->centerYAnchor()->constraintEqualToAnchor(row->centerYAnchor()),
        });
        root->addSubview(row);
        rows.push_back(row);
      }
      rows.back()->setAutoresizingMask(UIViewAutoresizing::flexibleHeight());
    }
    std::shared_ptr<UIView> root;
    std::vector<std::shared_ptr<UIView>> rows;
  };
  OSLogCapture logs;
  FramedRows decomposed;
  FramedRows whole;
  const std::vector<std::pair<std::string, std::function<void(FramedRows&)>>> changes{
      {"first layout", [](FramedRows&) {}},
      {"a row made taller",
       [](FramedRows& screen) {
         screen.rows[1]->setFrame({0, 56, 390, 80});
       }},
      {"the root made shorter",
       [](FramedRows& screen) {
         screen.root->setFrame({0, 0, 390, 700});
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    layOutBoth(decomposed, whole, change);
    expectSameFrames(*decomposed.root, *whole.root, "root");
  }
  EXPECT_EQ(decomposed.rows[1]->subviews()[1]->frame(), (CGRect{16, 20, 40, 40}));

  decomposed.root->updateConstraintsIfNeeded();
  LayoutEngine engine(*decomposed.root);
  engine.update();
  for (std::size_t index = 0; index + 1 < decomposed.rows.size(); ++index) {
    EXPECT_TRUE(engine.solvesApart(*decomposed.rows[index])) << "row " << index;
  }
  EXPECT_FALSE(engine.solvesApart(*decomposed.rows.back()));
  EXPECT_TRUE(logs.entries().empty()) << logs.entries().front().message;
}

TEST_F(LayoutIslandTest, FittingSizesAreTheWholeTreesToo) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Screen decomposed(seed);
    Screen whole(seed);
    LayoutEngine::setSolvesIslandsApart(false);
    const CGSize wholeSize = whole.list->systemLayoutSizeFitting({350, 0}, UILayoutPriority::required(),
                                                                 UILayoutPriority::fittingSizeLevel());
    LayoutEngine::setSolvesIslandsApart(true);
    const CGSize decomposedSize = decomposed.list->systemLayoutSizeFitting({350, 0}, UILayoutPriority::required(),
                                                                           UILayoutPriority::fittingSizeLevel());
    EXPECT_NEAR(decomposedSize.height, wholeSize.height, 1e-6);
    EXPECT_NEAR(decomposedSize.width, wholeSize.width, 1e-6);
  }
}

// A layout lays each row's inside out while measuring it; a fitting size
// measures the same rows at another width and must leave their frames.
TEST_F(LayoutIslandTest, AFittingSizeAfterALayoutLeavesTheFrames) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Screen decomposed(seed);
    Screen whole(seed);
    for (const CGFloat width : {390, 320}) {
      layOutBoth<Screen>(decomposed, whole, [width](Screen& screen) { screen.root->setFrame({0, 0, width, 3000}); });
    }
    decomposed.list->systemLayoutSizeFitting({250, 0}, UILayoutPriority::required(),
                                             UILayoutPriority::fittingSizeLevel());
    expectSameFrames(*decomposed.root, *whole.root, "root");
    layOutBoth<Screen>(decomposed, whole, [](Screen&) {});
    expectSameFrames(*decomposed.root, *whole.root, "root, laid out again");
  }
}

}  // namespace
}  // namespace platform
