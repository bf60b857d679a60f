/*
 * Tests that `CompositionRoot` hands out one instance per service. The services held by the shared
 * main manager must compare equal to those from the root's own accessors. Eight threads making
 * their first accesses at the same moment must all receive the same manager and storage pointers.
 * Half the threads reach the storage through the manager first and half the other way round, so
 * both orders of lazy creation are exercised.
 */
#include "composition/CompositionRoot.h"

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "identity/main/MainManager.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class CompositionRootTest : public testing::SdkTest {};

// Every test case runs in a process of its own, so these are the first uses.
TEST_F(CompositionRootTest, EveryHolderSharesTheOneInstanceOfEachService) {
  // The cast gives `nullptr` if the shared manager is not a `MainManager`, and the `ASSERT` then
  // ends the test before any dereference.
  const auto* main = dynamic_cast<const MainManager*>(CompositionRoot::sharedMainManager().get());

  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->staticStorageService(), CompositionRoot::staticStorageService());
  EXPECT_EQ(main->utils(), CompositionRoot::utils());
  EXPECT_EQ(main->networkService(), CompositionRoot::networkService());
  EXPECT_EQ(main->userDefaultsService(), CompositionRoot::userDefaultsService());
  EXPECT_EQ(main->appTokenService(), CompositionRoot::appTokenService());
  EXPECT_EQ(main->sessionIdService(), CompositionRoot::sessionIdService());
  // On first use the manager holds no auth service.
  EXPECT_EQ(main->authService(), nullptr);
  // A second call must return the very object the first one did.
  EXPECT_EQ(CompositionRoot::sharedMainManager().get(), main);
}

TEST_F(CompositionRootTest, ConcurrentFirstUsesGetTheSameInstances) {
  constexpr int kThreads = 8;
  // Every thread blocks on the latch until all eight have arrived, so their first calls overlap as
  // closely as possible.
  std::latch start(kThreads);
  // Sized up front so each thread writes only its own slot and the vectors are never resized while
  // threads run.
  std::vector<const void*> managers(kThreads);
  std::vector<const void*> stores(kThreads);
  std::vector<std::thread> threads;
  for (int index = 0; index < kThreads; ++index) {
    threads.emplace_back([&, index] {
      start.arrive_and_wait();
      // Half start from the manager, half from a service it holds.
      if (index % 2 == 0) {
        managers[index] = CompositionRoot::sharedMainManager().get();
        stores[index] = CompositionRoot::staticStorageService().get();
      } else {
        stores[index] = CompositionRoot::staticStorageService().get();
        managers[index] = CompositionRoot::sharedMainManager().get();
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }

  // Read only after every `join`, which orders the threads' writes before these reads.
  for (int index = 0; index < kThreads; ++index) {
    EXPECT_EQ(managers[index], CompositionRoot::sharedMainManager().get()) << index;
    EXPECT_EQ(stores[index], CompositionRoot::staticStorageService().get()) << index;
  }
  EXPECT_EQ(CompositionRoot::sharedMainManager()->staticStorageService(), CompositionRoot::staticStorageService());
}

}  // namespace
}  // namespace morvik
