/*
 * Checks the order and scope of one layout pass over a window, a controller's root view, a panel
 * and its content. PassView and RecordingController append every update-constraints, layout and
 * controller callback to one shared CallLog. Their optional hooks let a test change constraints in
 * the middle of a pass. The fixture pins the panel to the root with editable top and height
 * constraints and pins content to the panel's edges. Each test then calls layoutIfNeeded on the
 * window and compares the log or the frames with the expected result.
 */
#include "platform/uikit/layout/LayoutPass.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "tests/support/OSLogCapture.h"
#include "tests/support/RecordingView.h"

namespace platform {
namespace {

using morvik::testing::CallLog;
using morvik::testing::only;
using morvik::testing::OSLogCapture;
using morvik::testing::RecordingView;

// Logs its update-constraints calls too, and the frame it has when laid out.
class PassView : public RecordingView {
public:
  using RecordingView::RecordingView;
  // The entry is pushed before the hook runs, so the log records the call even when the hook edits
  // constraints during the update step.
  void updateConstraints() override {
    log()->push_back(name() + ".updateConstraints");
    if (onUpdateConstraints) {
      onUpdateConstraints();
    }
  }
  // The frame is recorded after the base class logs the call, so framesSeen holds the frame the
  // view was laid out with in each round.
  void layoutSubviews() override {
    RecordingView::layoutSubviews();
    framesSeen.push_back(frame());
  }
  const std::shared_ptr<CallLog>& log() const { return sharedLog; }

  std::shared_ptr<CallLog> sharedLog;
  // Lets a test change a constraint from inside the update-constraints step.
  std::function<void()> onUpdateConstraints;
  std::vector<CGRect> framesSeen;
};

class RecordingController : public UIViewController {
public:
  explicit RecordingController(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  void viewWillLayoutSubviews() override { log_->push_back("controller.viewWillLayoutSubviews"); }
  // The hook runs after the log entry, so a test can dirty the layout again at the end of every
  // round.
  void viewDidLayoutSubviews() override {
    log_->push_back("controller.viewDidLayoutSubviews");
    if (onDidLayout) {
      onDidLayout();
    }
  }
  std::function<void()> onDidLayout;

private:
  std::shared_ptr<CallLog> log_;
};

// window ─ controller's root ─ panel ─ content
class LayoutPassTest : public ::testing::Test {
protected:
  // The constructor body runs after every member initializer, so top and height already exist here
  // and are activated together with the other six constraints.
  LayoutPassTest() {
    controller->setView(root);
    window->setRootViewController(controller);
    panel->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(panel);
    panel->addSubview(content);
    NSLayoutConstraint::activateConstraints({
        panel->leadingAnchor()->constraintEqualToAnchor(root->leadingAnchor(), 10),
        panel->trailingAnchor()->constraintEqualToAnchor(root->trailingAnchor(), -10),
        top,
        height,
        content->leadingAnchor()->constraintEqualToAnchor(panel->leadingAnchor()),
        content->trailingAnchor()->constraintEqualToAnchor(panel->trailingAnchor()),
        content->topAnchor()->constraintEqualToAnchor(panel->topAnchor()),
        content->bottomAnchor()->constraintEqualToAnchor(panel->bottomAnchor()),
    });
  }

  // The fixture's log is passed to the constructor and also stored in sharedLog, which the
  // updateConstraints override writes to, so all entries share one ordered log.
  std::shared_ptr<PassView> view(const char* name) {
    auto made = make<PassView>(name, log);
    made->sharedLog = log;
    return made;
  }

  // log is declared before the controller and views that are built from it, and top and height
  // come after panel and root, which they use.
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 300, 600});
  std::shared_ptr<RecordingController> controller = make<RecordingController>(log);
  std::shared_ptr<PassView> root = view("root");
  std::shared_ptr<PassView> panel = view("panel");
  std::shared_ptr<PassView> content = view("content");
  std::shared_ptr<NSLayoutConstraint> top = panel->topAnchor()->constraintEqualToAnchor(root->topAnchor(), 100);
  std::shared_ptr<NSLayoutConstraint> height = panel->heightAnchor()->constraintEqualToConstant(200);
};

TEST_F(LayoutPassTest, ConstraintsAreUpdatedChildrenFirstThenSolvedThenLaidOutTopDown) {
  // Worked frame: the window is 300 wide, leading +10 and trailing -10 give the panel x 10 and
  // width 280, and top 100 with height 200 fix its y and height.
  window->layoutIfNeeded();
  const CallLog expected{"content.updateConstraints", "panel.updateConstraints",
                         "root.updateConstraints",    "controller.viewWillLayoutSubviews",
                         "root.layoutSubviews",       "controller.viewDidLayoutSubviews",
                         "panel.layoutSubviews",      "content.layoutSubviews"};
  CallLog pass;
  for (const auto& entry : *log) {
    // The substring "ayoutSubviews" matches layoutSubviews as well as the controller's
    // viewWillLayoutSubviews and viewDidLayoutSubviews, whose capital L it skips.
    if (entry.find("updateConstraints") != std::string::npos || entry.find("ayoutSubviews") != std::string::npos) {
      pass.push_back(entry);
    }
  }
  EXPECT_EQ(pass, expected);
  // Frames were assigned before anyone laid out.
  EXPECT_EQ(panel->framesSeen, (std::vector<CGRect>{{10, 100, 280, 200}}));
  // Content is pinned to all four panel edges, so in the panel's coordinates it sits at 0,0 with
  // the panel's full 280 by 200.
  EXPECT_EQ(content->framesSeen, (std::vector<CGRect>{{0, 0, 280, 200}}));
}

TEST_F(LayoutPassTest, UpdateConstraintsRunsOnRequestAndItsChangesCountInTheSamePass) {
  window->layoutIfNeeded();
  log->clear();
  // With nothing marked dirty, a second pass calls no updateConstraints at all.
  window->layoutIfNeeded();
  EXPECT_TRUE(only(*log, "updateConstraints").empty());

  // The hook changes height during the update step, and one layoutIfNeeded already shows 250 on
  // both panel and content, so the change is solved in that same pass.
  panel->onUpdateConstraints = [&] { height->setConstant(250); };
  panel->setNeedsUpdateConstraints();
  window->layoutIfNeeded();
  EXPECT_EQ(only(*log, "updateConstraints"), (CallLog{"panel.updateConstraints"}));
  EXPECT_EQ(panel->frame().size.height, 250);
  EXPECT_EQ(content->framesSeen.back().size.height, 250);
}

TEST_F(LayoutPassTest, AMoveLaysOutTheSuperviewAndOnlyAResizeTheViewItself) {
  window->layoutIfNeeded();
  log->clear();
  top->setConstant(150);  // a move
  window->layoutIfNeeded();
  // Only the panel's origin changed, so only its superview root runs layoutSubviews.
  EXPECT_EQ(only(*log, "layoutSubviews"), (CallLog{"root.layoutSubviews"}));

  log->clear();
  height->setConstant(300);  // a resize of panel and content
  window->layoutIfNeeded();
  EXPECT_EQ(only(*log, "layoutSubviews"),
            (CallLog{"root.layoutSubviews", "panel.layoutSubviews", "content.layoutSubviews"}));
}

// A controller that rebuilds an identical constraint after every layout
// changes nothing the engine solves: the pass ends.
TEST_F(LayoutPassTest, ReplacingAConstraintWithAnIdenticalOneEndsTheLoop) {
  // Width 280 agrees with the 280 from leading and trailing, so this constraint adds no conflict.
  auto current = panel->widthAnchor()->constraintEqualToConstant(280);
  current->setActive(true);
  controller->onDidLayout = [&] {
    current->setActive(false);
    current = panel->widthAnchor()->constraintEqualToConstant(280);
    current->setActive(true);
  };
  OSLogCapture logs;
  window->layoutIfNeeded();
  // A bound of 4 allows a few extra rounds but rules out running to the cap.
  EXPECT_LE(only(*log, "layoutSubviews").size(), 4u);
  EXPECT_TRUE(logs.entries().empty());
  EXPECT_EQ(panel->frame().size.width, 280);
}

TEST_F(LayoutPassTest, ALayoutThatNeverSettlesStopsAtTheCapAndSaysSo) {
  // Height alternates between 200 and 210 on every round, so each round dirties the layout again
  // and the pass never settles.
  controller->onDidLayout = [&] { height->setConstant(height->constant() == 200 ? 210 : 200); };
  OSLogCapture logs;
  window->layoutIfNeeded();
  EXPECT_EQ(only(*log, "viewDidLayoutSubviews").size(), std::size_t(LayoutPass::maximumRounds));
  // One log entry in total, not one per round.
  ASSERT_EQ(logs.entries().size(), 1u);
  EXPECT_EQ(logs.entries()[0].category, "LayoutConstraints");
  EXPECT_NE(logs.entries()[0].message.find("did not settle after 100 passes"), std::string::npos);
}

}  // namespace
}  // namespace platform
