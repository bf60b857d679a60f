/*
 * Checks fatalError and NSException::raise. Without a trap each writes its message and ends the
 * process, tested as death tests; under FatalErrorTrap they throw FatalErrorRaised or
 * NSExceptionRaised carrying the message or the exception. setFatalErrorHandler returns the
 * handler it replaces, and setting that one again restores the earlier behaviour.
 */
#include "platform/swift/FatalError.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/NSException.h"
#include "tests/support/FatalErrorTrap.h"

namespace platform {
namespace {

using morvik::testing::FatalErrorRaised;
using morvik::testing::FatalErrorTrap;
using morvik::testing::NSExceptionRaised;

class FatalErrorDeathTest : public ::testing::Test {
protected:
  // The threadsafe style reruns the test binary for each death test instead of only forking, so
  // the dying process starts without the parent's threads.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FatalErrorDeathTest, DefaultHandlerWritesTheMessageAndAborts) {
  EXPECT_DEATH(fatalError("Unsupported reference edges"), "Fatal error: Unsupported reference edges");
}

TEST_F(FatalErrorDeathTest, AHandlerThatReturnsStillStopsTheProcess) {
  // The empty pattern accepts any output; only the process ending counts.
  EXPECT_DEATH(
      {
        setFatalErrorHandler([](std::string_view) {});
        fatalError("ignored by the handler");
      },
      "");
}

TEST_F(FatalErrorDeathTest, RaisedExceptionNamesItselfAndAborts) {
  // The pattern checks that the uncaught exception names both its kind and its reason.
  EXPECT_DEATH((NSException{std::string(NSInvalidArgumentException), "bad anchor"}.raise()),
               "uncaught exception 'NSInvalidArgumentException', reason: 'bad anchor'");
}

TEST(FatalErrorTest, TrapTurnsTheStopIntoAnExceptionWithTheMessage) {
  FatalErrorTrap trap;
  try {
    fatalError("Can't build url");
    // Reached only if fatalError returned instead of throwing.
    FAIL() << "fatalError returned";
  } catch (const FatalErrorRaised& raised) {
    EXPECT_EQ(raised.message, "Can't build url");
  }
}

TEST(FatalErrorTest, TrapReceivesTheTypedException) {
  FatalErrorTrap trap;
  const NSException raised{std::string(NSInternalInconsistencyException), "state"};
  try {
    raised.raise();
    FAIL() << "raise returned";
  } catch (const NSExceptionRaised& caught) {
    EXPECT_EQ(caught.exception, raised);
  }
}

TEST(FatalErrorTest, HandlersNestAndComeBackInOrder) {
  FatalErrorTrap outer;
  std::string seen;
  const FatalErrorHandler previous = setFatalErrorHandler([&seen](std::string_view message) {
    seen = message;
    // Throwing int, which is not the trap's exception type, shows which handler ran.
    throw 1;
  });
  EXPECT_THROW(fatalError("inner"), int);
  EXPECT_EQ(seen, "inner");
  setFatalErrorHandler(previous);
  // With the trap's handler back in place, fatalError throws FatalErrorRaised again.
  EXPECT_THROW(fatalError("outer"), FatalErrorRaised);
}

}  // namespace
}  // namespace platform
