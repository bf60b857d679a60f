/*
 * Builds the same bottom-sheet panel twice for the layout benchmarks. panel() writes the
 * constraints straight into a System through a SystemWriter. panelViews() builds views and anchor
 * constraints with the same sizes and insets and lays them out once. A benchmark can then time the
 * solver alone against the full view path on one geometry. The sheet's top starts at 405 in both:
 * panel() marks its row as the edited one and gives it a sweep of constants, and panelViews()
 * returns it as sheetTop.
 */
#pragma once

// The panel screen the layout benchmarks share, twice: as a constraint
// system (`panel()`, whose edited constant is the sheet's top) and as a view
// tree with the same constraints (`panelViews()`).
#include <memory>
#include <vector>

#include "bench/ConstraintSystems.h"
#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"

namespace bench {

// A bottom sheet over a 390 x 844 screen with safe insets 47/34: backdrop,
// sheet, grabber, header with title and close button, four rows with
// labels and a button. The sheet's top is the edited constant.
inline System panel() {
  // Each equal(c, terms) reads as c plus the weighted sum of the variables equals zero, so
  // equal(-x, {{1.0, v}}) fixes v at x; Box fields are variable indices, and a box's x and y are
  // relative to its parent (the grabber's y is 6 whatever the sheet's top).
  SystemWriter writer("panel");
  // Fixes all four variables of a box to constants; only the root uses it.
  auto pin = [&](const Box& box, double x, double y, double width, double height) {
    writer.equal(-x, {{1.0, box.x}});
    writer.equal(-y, {{1.0, box.y}});
    writer.equal(-width, {{1.0, box.width}});
    writer.equal(-height, {{1.0, box.height}});
  };
  // Left and right edges at insets inside a parent of the given width variable.
  auto span = [&](const Box& box, int parentWidth, double inset) {
    // For the header inside the 390-wide content with inset 16: x = 16 and x + width = 390 − 16 =
    // 374, so its width is 358.
    writer.equal(-inset, {{1.0, box.x}});
    writer.equal(inset, {{1.0, box.x}, {1.0, box.width}, {-1.0, parentWidth}});
  };
  // Two soft bounds around the intrinsic size: growing past it is resisted at strength 250,
  // shrinking below it at 750, so under pressure the box stretches before it compresses.
  auto intrinsic = [&](int dimension, double size) {
    writer.add(Relation::lessThanOrEqual, 250.0, -size, {{1.0, dimension}});
    writer.add(Relation::greaterThanOrEqual, 750.0, -size, {{1.0, dimension}});
  };
  // Puts the box's centre at half the parent's height: a 24-point title in the 56-point header
  // gets y = 28 − 12 = 16.
  auto centerY = [&](const Box& box, int parentHeight) {
    writer.equal(0.0, {{1.0, box.y}, {0.5, box.height}, {-0.5, parentHeight}});
  };

  const Box root = writer.box();
  pin(root, 0, 0, 390, 844);
  const Box safeArea = writer.box();
  writer.equal(0.0, {{1.0, safeArea.x}});
  writer.equal(-47.0, {{1.0, safeArea.y}});
  writer.equal(0.0, {{1.0, safeArea.width}, {-1.0, root.width}});
  // safeArea.height = 844 − 81 = 763, the 47-point top and 34-point bottom insets taken off the
  // root.
  writer.equal(81.0, {{1.0, safeArea.height}, {-1.0, root.height}});
  const Box backdrop = writer.box();
  writer.equal(0.0, {{1.0, backdrop.x}});
  writer.equal(0.0, {{1.0, backdrop.y}});
  writer.equal(0.0, {{1.0, backdrop.width}, {-1.0, root.width}});
  writer.equal(0.0, {{1.0, backdrop.height}, {-1.0, root.height}});
  const Box sheet = writer.box();
  writer.equal(0.0, {{1.0, sheet.x}, {-1.0, safeArea.x}});
  // The sheet's right edge, x plus width, meets the safe area's; with the line above, the sheet
  // spans the safe area's full width.
  writer.equal(0.0, {{1.0, sheet.x}, {1.0, sheet.width}, {-1.0, safeArea.x}, {-1.0, safeArea.width}});
  // The sheet's top, 405 to start; the returned row index goes to finish() as the edited
  // constraint whose constant each frame replaces.
  const std::size_t interaction = writer.equal(-405.0, {{1.0, sheet.y}});
  // sheet.height = 844 − 62 = 782 whatever the top, so moving the top changes no size or relative
  // position inside the sheet.
  writer.equal(62.0, {{1.0, sheet.height}, {-1.0, root.height}});
  const Box grabber = writer.box();
  writer.equal(-36.0, {{1.0, grabber.width}});
  writer.equal(-5.0, {{1.0, grabber.height}});
  // Centres the grabber on the sheet: x = (390 − 36) / 2 = 177.
  writer.equal(0.0, {{1.0, grabber.x}, {0.5, grabber.width}, {-0.5, sheet.width}});
  writer.equal(-6.0, {{1.0, grabber.y}});
  const Box content = writer.box();
  span(content, sheet.width, 0.0);
  writer.equal(0.0, {{1.0, content.y}});
  writer.equal(0.0, {{1.0, content.height}, {-1.0, sheet.height}});
  const Box header = writer.box();
  span(header, content.width, 16.0);
  writer.equal(-16.0, {{1.0, header.y}});
  writer.equal(-56.0, {{1.0, header.height}});
  const Box title = writer.box();
  writer.equal(0.0, {{1.0, title.x}});
  intrinsic(title.width, 180.0);
  intrinsic(title.height, 24.0);
  centerY(title, header.height);
  const Box close = writer.box();
  writer.equal(-24.0, {{1.0, close.width}});
  writer.equal(-24.0, {{1.0, close.height}});
  writer.equal(0.0, {{1.0, close.x}, {1.0, close.width}, {-1.0, header.width}});
  centerY(close, header.height);
  // Required: the title's right edge stays at least 8 points left of the close button, as the view
  // tree's lessThanOrEqual anchor with −8 does.
  writer.add(Relation::lessThanOrEqual, required, 8.0, {{1.0, title.x}, {1.0, title.width}, {-1.0, close.x}});
  // Variable indices of the y and height of the box above, so each row starts 12 points below its
  // bottom; from the header's bottom at 16 + 56 = 72 the rows start at 84, 140, 196 and 252.
  int previousBottom[2] = {header.y, header.height};
  for (int row = 0; row < 4; ++row) {
    const Box cell = writer.box();
    span(cell, content.width, 16.0);
    writer.equal(-12.0, {{1.0, cell.y}, {-1.0, previousBottom[0]}, {-1.0, previousBottom[1]}});
    writer.equal(-44.0, {{1.0, cell.height}});
    const Box label = writer.box();
    writer.equal(-12.0, {{1.0, label.x}});
    // Row labels get intrinsic widths 120, 130, 140 and 150.
    intrinsic(label.width, 120.0 + 10.0 * row);
    intrinsic(label.height, 20.0);
    centerY(label, cell.height);
    writer.add(Relation::lessThanOrEqual, required, 12.0, {{1.0, label.x}, {1.0, label.width}, {-1.0, cell.width}});
    previousBottom[0] = cell.y;
    previousBottom[1] = cell.height;
  }
  const Box button = writer.box();
  span(button, content.width, 16.0);
  writer.equal(-48.0, {{1.0, button.height}});
  // Required gap of at least 16 below the last row: its bottom is 296, so button.y ≥ 312.
  writer.add(Relation::greaterThanOrEqual, required, -16.0,
             {{1.0, button.y}, {-1.0, previousBottom[0]}, {-1.0, previousBottom[1]}});
  // Strength 999: the button's bottom stays at least 50 points above the content's bottom.
  writer.add(Relation::lessThanOrEqual, 999.0, 50.0, {{1.0, button.y}, {1.0, button.height}, {-1.0, content.height}});
  // Weight 500, like the view tree's bottom constraint: the button prefers its bottom exactly 50
  // above the content's, 782 − 50 = 732, so y = 684, clear of the 312 minimum.
  writer.equal(50.0, {{1.0, button.y}, {1.0, button.height}, {-1.0, content.height}}, 500.0);

  std::vector<double> edits;
  // Negated because the edited row reads −value + sheet.y = 0: a sweep value of 62 puts the
  // sheet's top at 62.
  for (double value : sweep(62.0, 900.0, 1000)) {
    edits.push_back(-value);
  }
  return writer.finish(interaction, edits);
}

// A view of fixed intrinsic size, standing in for a label.
class LabelView : public platform::UIView {
public:
  // Off the autoresizing path so only its intrinsic size and the constraints place it; title and
  // row labels skip the view() helper for that reason.
  explicit LabelView(platform::CGSize size) : size_(size) { setTranslatesAutoresizingMaskIntoConstraints(false); }
  platform::CGSize intrinsicContentSize() const override { return size_; }

private:
  platform::CGSize size_;
};

// The panel as a view tree: backdrop, sheet, grabber, header with title and
// close button, four rows with labels, a button; laid out once.
struct PanelViews {
  std::shared_ptr<platform::UIWindow> window;
  std::shared_ptr<platform::UIView> backdrop;
  std::shared_ptr<platform::UIView> sheet;
  // Places the sheet's top.
  std::shared_ptr<platform::NSLayoutConstraint> sheetTop;
};

inline PanelViews panelViews() {
  using platform::make;
  using platform::UIView;
  auto window = make<platform::UIWindow>(platform::CGRect{0, 0, 390, 844});
  // Top 47 and bottom 34, the insets panel() writes into its safeArea box.
  window->setSafeAreaInsets({47, 0, 34, 0});
  auto root = make<UIView>(window->bounds());
  root->setAutoresizingMask(platform::UIViewAutoresizing::flexibleWidth() |
                            platform::UIViewAutoresizing::flexibleHeight());
  window->addSubview(root);
  // Each plain view is added to its parent before any constraint naming it is made.
  auto view = [](const std::shared_ptr<UIView>& parent) {
    auto made = make<UIView>();
    made->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent->addSubview(made);
    return made;
  };
  // The trailing constant is −inset because it is measured toward the parent's trailing edge,
  // matching span() in panel().
  auto pin = [](const std::shared_ptr<UIView>& child, const std::shared_ptr<UIView>& parent, double inset) {
    return std::vector<std::shared_ptr<platform::NSLayoutConstraint>>{
        child->leadingAnchor()->constraintEqualToAnchor(parent->leadingAnchor(), inset),
        child->trailingAnchor()->constraintEqualToAnchor(parent->trailingAnchor(), -inset)};
  };
  std::vector<std::shared_ptr<platform::NSLayoutConstraint>> constraints;
  auto add = [&constraints](std::vector<std::shared_ptr<platform::NSLayoutConstraint>> more) {
    constraints.insert(constraints.end(), more.begin(), more.end());
  };
  const auto backdrop = view(root);
  add(pin(backdrop, root, 0));
  add({backdrop->topAnchor()->constraintEqualToAnchor(root->topAnchor()),
       backdrop->bottomAnchor()->constraintEqualToAnchor(root->bottomAnchor())});
  const auto sheet = view(root);
  const auto& safe = root->safeAreaLayoutGuide();
  // Kept in its own variable so the caller can change its constant; 405 matches panel()'s edited
  // row.
  auto sheetTop = sheet->topAnchor()->constraintEqualToAnchor(root->topAnchor(), 405);
  add({sheet->leftAnchor()->constraintEqualToAnchor(safe->leftAnchor()),
       sheet->rightAnchor()->constraintEqualToAnchor(safe->rightAnchor()), sheetTop,
       root->heightAnchor()->constraintEqualToAnchor(sheet->heightAnchor(), 62)});
  const auto grabber = view(sheet);
  add({grabber->widthAnchor()->constraintEqualToConstant(36), grabber->heightAnchor()->constraintEqualToConstant(5),
       grabber->centerXAnchor()->constraintEqualToAnchor(sheet->centerXAnchor()),
       grabber->topAnchor()->constraintEqualToAnchor(sheet->topAnchor(), 6)});
  const auto content = view(sheet);
  add(pin(content, sheet, 0));
  add({content->topAnchor()->constraintEqualToAnchor(sheet->topAnchor()),
       content->bottomAnchor()->constraintEqualToAnchor(sheet->bottomAnchor())});
  const auto header = view(content);
  add(pin(header, content, 16));
  add({header->topAnchor()->constraintEqualToAnchor(content->topAnchor(), 16),
       header->heightAnchor()->constraintEqualToConstant(56)});
  const auto title = make<LabelView>(platform::CGSize{180, 24});
  header->addSubview(title);
  const auto close = view(header);
  add({title->leadingAnchor()->constraintEqualToAnchor(header->leadingAnchor()),
       title->centerYAnchor()->constraintEqualToAnchor(header->centerYAnchor()),
       close->widthAnchor()->constraintEqualToConstant(24), close->heightAnchor()->constraintEqualToConstant(24),
       close->trailingAnchor()->constraintEqualToAnchor(header->trailingAnchor()),
       close->centerYAnchor()->constraintEqualToAnchor(header->centerYAnchor()),
       title->trailingAnchor()->constraintLessThanOrEqualToAnchor(close->leadingAnchor(), -8)});
  // Each row's top follows the bottom of the view above, starting with the header, as
  // previousBottom does in panel().
  std::shared_ptr<UIView> previous = header;
  for (int row = 0; row < 4; ++row) {
    const auto cell = view(content);
    add(pin(cell, content, 16));
    add({cell->topAnchor()->constraintEqualToAnchor(previous->bottomAnchor(), 12),
         cell->heightAnchor()->constraintEqualToConstant(44)});
    const auto label = make<LabelView>(platform::CGSize{120.0 + 10 * row, 20});
    cell->addSubview(label);
    add({label->leadingAnchor()->constraintEqualToAnchor(cell->leadingAnchor(), 12),
         label->centerYAnchor()->constraintEqualToAnchor(cell->centerYAnchor()),
         label->trailingAnchor()->constraintLessThanOrEqualToAnchor(cell->trailingAnchor(), -12)});
    previous = cell;
  }
  const auto button = view(content);
  add(pin(button, content, 16));
  add({button->heightAnchor()->constraintEqualToConstant(48),
       button->topAnchor()->constraintGreaterThanOrEqualToAnchor(previous->bottomAnchor(), 16)});
  auto bottom = button->bottomAnchor()->constraintEqualToAnchor(content->bottomAnchor(), -50);
  // Optional at 500, the weight of panel()'s matching equality, so it gives way to the required
  // constraints.
  bottom->setPriority(500);
  add({bottom});
  // All constraints are activated in one call, then laid out once, so the returned views already
  // have frames when a benchmark starts.
  platform::NSLayoutConstraint::activateConstraints(constraints);
  window->layoutIfNeeded();
  return {window, backdrop, sheet, sheetTop};
}

}  // namespace bench
