/*
 * Tests SheetPanelState. The four shared states are single instances even when many threads read
 * one first, and each has a fixed raw value and order. States made anew are distinct by identity
 * even when their name and order match a shared one. Descriptions show the name, and the debug
 * description adds the address. sortedStates orders states ascending by order for top and left
 * panels and descending for bottom and right, keeping input order among equal orders. nextState
 * and previousState step through a sorted list by identity and return the given state at either
 * end, when it is absent, or when the list is empty.
 */
#include "panel/state/SheetPanelState.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>
#include <vector>

namespace morvik {
namespace {

using State = SheetPanelState;

// Turns states into their descriptions so that whole lists can be compared as strings.
std::vector<std::string> names(const SheetPanelStates& states) {
  std::vector<std::string> result;
  for (const auto& state : states) {
    result.push_back(state->description());
  }
  return result;
}

TEST(SheetPanelStateTest, SharedStatesAreOneInstanceEachAcrossThreads) {
  // Each thread is the first to read one of the states, so the one-time
  // initialisation races between them.
  std::vector<const State*> seen(16);
  std::vector<std::thread> threads;
  for (std::size_t index = 0; index < seen.size(); ++index) {
    // Each thread writes only its own slot of the presized vector, so the threads share no writes,
    // and every slot must end up holding the same pointer.
    threads.emplace_back([&seen, index] { seen[index] = State::Full().get(); });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  for (const State* each : seen) {
    EXPECT_EQ(each, State::Full().get());
  }
  EXPECT_EQ(State::Half(), State::Half());

  const struct {
    const std::shared_ptr<State>& state;
    const char* rawValue;
    std::int64_t order;
  } shared[] = {{State::Full(), "full", 1000},
                {State::Half(), "half", 500},
                {State::Tip(), "tip", 100},
                {State::Hidden(), "hidden", 0}};
  for (const auto& row : shared) {
    EXPECT_EQ(row.state->rawValue(), row.rawValue);
    EXPECT_EQ(row.state->order(), row.order);
  }
}

TEST(SheetPanelStateTest, AStateMadeAnewIsAnotherStateEvenWithAnExistingName) {
  // Same name and order as Half, yet it differs by pointer, by isEqual and by hash, since
  // shared_ptr hashes its pointer.
  const auto half = platform::make<State>("half", 500);
  EXPECT_NE(half, State::Half());
  EXPECT_FALSE(platform::isEqual(half, State::Half()));
  EXPECT_NE(std::hash<std::shared_ptr<State>>{}(half), std::hash<std::shared_ptr<State>>{}(State::Half()));

  // fromRawValue makes a fresh state with order 0, not the shared Tip, whose order is 100.
  const auto tip = State::fromRawValue("tip");
  EXPECT_NE(tip, State::Tip());
  EXPECT_EQ(tip->rawValue(), "tip");
  EXPECT_EQ(tip->order(), 0);
}

TEST(SheetPanelStateTest, DescriptionsShowTheNameAndTheAddress) {
  EXPECT_EQ(State::Hidden()->description(), "hidden");
  EXPECT_EQ(State::Hidden()->className(), "SheetPanelState");
  const std::string debug = State::Hidden()->debugDescription();
  EXPECT_TRUE(std::regex_match(debug, std::regex("<SheetPanel\\.SheetPanelState: 0x[0-9a-f]{16}>"))) << debug;
  char address[19];
  // Formats the address with the same 16-digit lowercase width the debug description uses, so that
  // it can be found inside that text.
  std::snprintf(address, sizeof address, "0x%016lx", reinterpret_cast<unsigned long>(State::Hidden().get()));
  EXPECT_NE(debug.find(address), std::string::npos);
}

TEST(SheetPanelStateTest, SortsAlongThePanelsAxis) {
  const SheetPanelStates builtIn = {State::Tip(), State::Full(), State::Hidden(), State::Half()};
  const struct {
    SheetPanelPosition position;
    std::vector<std::string> expected;
  } cases[] = {
      {SheetPanelPosition::top, {"hidden", "tip", "half", "full"}},
      {SheetPanelPosition::left, {"hidden", "tip", "half", "full"}},
      {SheetPanelPosition::bottom, {"full", "half", "tip", "hidden"}},
      {SheetPanelPosition::right, {"full", "half", "tip", "hidden"}},
  };
  for (const auto& row : cases) {
    // The orders are hidden 0, tip 100, half 500 and full 1000. Top and left sort them ascending;
    // bottom and right sort them descending.
    EXPECT_EQ(names(sortedStates(builtIn, row.position)), row.expected) << static_cast<int>(row.position);
  }
}

TEST(SheetPanelStateTest, EqualOrdersKeepTheirInputOrder) {
  // custom has the same order as Half (500), so in both directions the two keep the order they had
  // in the input.
  const auto custom = platform::make<State>("custom", 500);
  EXPECT_EQ(names(sortedStates({custom, State::Full(), State::Half()}, SheetPanelPosition::bottom)),
            (std::vector<std::string>{"full", "custom", "half"}));
  EXPECT_EQ(names(sortedStates({State::Half(), State::Full(), custom}, SheetPanelPosition::bottom)),
            (std::vector<std::string>{"full", "half", "custom"}));
  EXPECT_EQ(names(sortedStates({custom, State::Full(), State::Half()}, SheetPanelPosition::top)),
            (std::vector<std::string>{"custom", "half", "full"}));
  EXPECT_EQ(names(sortedStates({State::Half(), State::Full(), custom}, SheetPanelPosition::top)),
            (std::vector<std::string>{"half", "custom", "full"}));
}

TEST(SheetPanelStateTest, NeighboursAreListPositionsOrTheStateItself) {
  const SheetPanelStates anchored = {State::Full(), State::Half(), State::Tip()};
  // bottom is full, half, tip; top is tip, half, full. next moves one step on in the list and
  // previous one step back.
  const SheetPanelStates bottom = sortedStates(anchored, SheetPanelPosition::bottom);
  const SheetPanelStates top = sortedStates(anchored, SheetPanelPosition::top);
  EXPECT_EQ(nextState(bottom, State::Full()), State::Half());
  EXPECT_EQ(nextState(top, State::Half()), State::Full());
  EXPECT_EQ(previousState(bottom, State::Tip()), State::Half());

  // At either end of the list, for a state missing from the list, or for an empty list, the state
  // passed in comes back unchanged.
  EXPECT_EQ(nextState(bottom, State::Tip()), State::Tip());        // last
  EXPECT_EQ(previousState(bottom, State::Full()), State::Full());  // first
  EXPECT_EQ(nextState(bottom, State::Hidden()), State::Hidden());  // absent
  EXPECT_EQ(previousState(bottom, State::Hidden()), State::Hidden());
  EXPECT_EQ(nextState({}, State::Half()), State::Half());  // empty
  EXPECT_EQ(previousState({}, State::Half()), State::Half());
  const auto lookalike = platform::make<State>("half", 500);
  // The lookalike equals no entry by identity, so it counts as absent and is returned as it is.
  EXPECT_EQ(nextState(bottom, lookalike), lookalike);  // by identity
}

}  // namespace
}  // namespace morvik
