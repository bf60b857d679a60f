/*
 * Checks how print joins and ends its items, and that calls from several threads never mix inside
 * one line.
 */
#include "platform/swift/Print.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/StandardOutputCapture.h"

namespace platform {
namespace {

using morvik::testing::StandardOutputCapture;

TEST(PrintTest, JoinsItemsWithTheSeparatorAndEndsWithTheTerminator) {
  StandardOutputCapture output;
  // A single text is printed as given, leading newline and non-ASCII letters included, followed by
  // the default newline.
  print("\nСессия не запущена: \"abc\"");
  print({"a", "b", "c"});
  print({"x", "y"}, ", ", "!");
  // An empty list prints only the terminator.
  print({});
  EXPECT_EQ(output.text(), "\nСессия не запущена: \"abc\"\na b c\nx, y!\n");
}

TEST(PrintTest, EachCallReachesTheSinkWhole) {
  StandardOutputCapture output;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([] {
      for (int line = 0; line < 100; ++line) {
        print({"one", "line"});
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  std::string expected;
  // Four threads of 100 calls give 400 identical lines, so text from two calls mixing would change
  // the output.
  for (int line = 0; line < 400; ++line) {
    expected += "one line\n";
  }
  EXPECT_EQ(output.text(), expected);
}

}  // namespace
}  // namespace platform
