/*
 * Checks that generated log identifiers are 32 uppercase hexadecimal characters without dashes,
 * that two calls differ, and that the storage service keeps a given identifier in lowercase.
 */
#include "core/logging/LogUidGenerator.h"

#include <gtest/gtest.h>

#include "core/settings/StaticStorageService.h"

namespace morvik {
namespace {

TEST(LogUidGeneratorTest, MakesFreshDashlessIdentifiersThatAreStoredLowerCased) {
  const LogUidGenerator generator;
  const std::string first = generator.generate();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF"), std::string::npos) << first;
  EXPECT_NE(generator.generate(), first);

  StaticStorageService store;
  store.setLogUid(first);
  EXPECT_EQ(store.logUid()->find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace morvik
