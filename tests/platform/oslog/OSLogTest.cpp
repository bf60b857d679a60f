/*
 * Checks os_log through OSLogCapture, which records each entry's subsystem, category, type and
 * rendered message. Entries keep call order and the handle's names. The shared disabled handle
 * records nothing. The format is rendered so that only public arguments appear as text and all
 * others are masked.
 */
#include "platform/oslog/OSLog.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/OSLogCapture.h"

namespace platform {
namespace {

using morvik::testing::OSLogCapture;

TEST(OSLogTest, EntriesCarryTheHandleTypeAndPublicText) {
  OSLogCapture capture;
  const auto log = OSLog::make("com.morvik.id", "SheetPanel");
  // Each type, from fault down to debug, is recorded, together with the subsystem and category
  // given to OSLog::make.
  os_log("%{public}@", *log, OSLogType::fault, {"Unsupported anchor"});
  os_log("%{public}@", *log, OSLogType::error, {"Bad state"});
  os_log("%{public}@", *log, OSLogType::info, {"Moved"});
  os_log("%{public}@", *log, OSLogType::debug, {"Tick"});
  EXPECT_EQ(capture.entries(), (std::vector<OSLogEntry>{
                                   {"com.morvik.id", "SheetPanel", OSLogType::fault, "Unsupported anchor"},
                                   {"com.morvik.id", "SheetPanel", OSLogType::error, "Bad state"},
                                   {"com.morvik.id", "SheetPanel", OSLogType::info, "Moved"},
                                   {"com.morvik.id", "SheetPanel", OSLogType::debug, "Tick"},
                               }));
}

TEST(OSLogTest, DisabledHandleRecordsNothing) {
  OSLogCapture capture;
  os_log("%{public}@", *OSLog::disabled(), OSLogType::fault, {"dropped"});
  EXPECT_TRUE(capture.entries().empty());
  // disabled returns the same handle on each call, so the two pointers compare equal.
  EXPECT_EQ(OSLog::disabled(), OSLog::disabled());
}

struct RenderCase {
  const char* format;
  std::vector<std::string> arguments;
  const char* message;
};

TEST(OSLogTest, OnlyPublicArgumentsAreShown) {
  // A bare %@ is private by default and becomes "<private>"; a public placeholder with no argument
  // left stays as written; "%%" becomes "%", while %d is left as text and its argument "x" is
  // unused.
  const RenderCase cases[] = {
      {"%{public}@ moved to %{public}@", {"panel", "tip"}, "panel moved to tip"},
      {"token %@", {"secret"}, "token <private>"},
      {"token %{private}@, state %{public}@", {"secret", "full"}, "token <private>, state full"},
      {"%{public}@ and %{public}@", {"one"}, "one and %{public}@"},
      {"100%% %d", {"x"}, "100% %d"},
  };
  const auto log = OSLog::make("s", "c");
  for (const auto& [format, arguments, message] : cases) {
    // A fresh capture per case makes each case's output exactly one entry.
    OSLogCapture capture;
    os_log(format, *log, OSLogType::info, arguments);
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].message, message) << format;
  }
}

}  // namespace
}  // namespace platform
