/*
 * Tests that AppMethodsWrapper opens URLs through the shared UIApplication and reports each result
 * on the main queue. The fixture registers a fake application for one scheme, and the MainLoopTest
 * clock decides when queued work runs.
 */
#include "core/wrappers/AppMethodsWrapper.h"

#include <gtest/gtest.h>

#include "tests/support/MainLoopTest.h"

namespace morvik {
namespace {

class AppMethodsWrapperTest : public testing::MainLoopTest {
protected:
  AppMethodsWrapperTest() {
    // The fake app records every URL it is given and reports success; no other scheme has an
    // installed app.
    platform::UIApplication::shared()->installApplication("vornidexternallogin", [this](const platform::URL& url) {
      opened.push_back(url.absoluteString());
      return true;
    });
  }
  // Uninstalling in the destructor keeps the fake app from leaking into later tests through the
  // shared UIApplication.
  ~AppMethodsWrapperTest() override { platform::UIApplication::shared()->uninstallAllApplications(); }

  std::vector<std::string> opened;
  std::vector<bool> results;
  AppMethodsWrapper wrapper;
};

TEST_F(AppMethodsWrapperTest, OpensThroughTheApplicationAndCompletesOnMain) {
  wrapper.openURL("vornidexternallogin://morvikbankid?client_id=1", {}, [this](bool ok) { results.push_back(ok); });
  wrapper.openURL("otherbank://nobody", {}, [this](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(results.empty()) << "completes later, on the main queue";

  // Runs the queued completions. Results keep call order, so true belongs to the installed scheme
  // and false to "otherbank".
  clock.runReady();

  EXPECT_EQ(opened, std::vector<std::string>{"vornidexternallogin://morvikbankid?client_id=1"});
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(AppMethodsWrapperTest, TextThatIsNoUrlCompletesAtOnceWithFalse) {
  // Text that does not parse as a URL completes before openURL returns, and running the clock
  // afterwards opens nothing.
  wrapper.openURL("vornidexternallogin://has space", {}, [this](bool ok) { results.push_back(ok); });
  EXPECT_EQ(results, std::vector<bool>{false});
  clock.runReady();
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace morvik
