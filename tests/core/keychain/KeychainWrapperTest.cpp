/*
 * Tests KeychainWrapper against the platform keychain, acting as a host application of the test
 * team whose entitlements list the SDK's shared group. Results are checked through the wrapper and
 * also through itemsOf, which queries the store as another application of the team, so an item's
 * group, data and accessibility are seen from outside. Failure paths are covered too: a failed
 * atomic rename, an unreadable item in the store file, entitlements without the shared group, and
 * a host with no team prefix. The last test checks the diagnostic note each call composes.
 */
#include "core/keychain/KeychainWrapper.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/foundation/AtomicFile.h"
#include "tests/core/keychain/KeychainTesting.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/TestFiles.h"

namespace morvik {
namespace {

using platform::Data;

class KeychainWrapperTest : public testing::KeychainTest {
protected:
  // Every item of the shared group with the key, as another application sees them.
  std::vector<platform::SecDictionary> itemsOf(const std::string& key) const {
    // The query asks for every match with both attributes and data, so the result holds a list of
    // dictionaries.
    std::optional<platform::SecItemResult> result;
    const platform::OSStatus status =
        otherApplication().copyMatching({{platform::kSecClass, platform::kSecClassGenericPassword},
                                         {platform::kSecAttrAccessGroup, sharedGroup()},
                                         {platform::kSecAttrService, key},
                                         {platform::kSecReturnAttributes, true},
                                         {platform::kSecReturnData, true},
                                         {platform::kSecMatchLimit, platform::kSecMatchLimitAll}},
                                        &result);
    // A failed query, including one that finds nothing, returns an empty list, so callers assert
    // on the size.
    if (status != platform::errSecSuccess || !result) {
      return {};
    }
    return std::get<std::vector<platform::SecDictionary>>(*result);
  }
};

TEST_F(KeychainWrapperTest, TheSharedGroupIsTheTeamPrefixFollowedByTheSdkSuffix) {
  // The group is "TEAM123456." followed by the 20-character suffix "com.morvik.id.shared".
  EXPECT_EQ(KeychainWrapper().sharedKeychainGroup(), "TEAM123456.com.morvik.id.shared");
  EXPECT_EQ(KeychainWrapper::keychainGroupEnding.size(), 20u);
}

TEST_F(KeychainWrapperTest, SavingAKeyTwiceLeavesOneItemHoldingTheSecondData) {
  KeychainWrapper keychain;

  EXPECT_TRUE(keychain.save(Data::fromString("first"), "record"));
  EXPECT_TRUE(keychain.save(Data::fromString("second"), "record"));

  EXPECT_EQ(keychain.read("record"), Data::fromString("second"));
  const auto items = itemsOf("record");
  // The second save replaced the first item's data instead of adding a second item.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].at(platform::kSecValueData), platform::SecValue(Data::fromString("second")));
  // The wrapper's items are stored with WhenUnlockedThisDeviceOnly accessibility.
  EXPECT_EQ(items[0].at(platform::kSecAttrAccessible),
            platform::SecValue(std::string(platform::kSecAttrAccessibleWhenUnlockedThisDeviceOnly)));
}

TEST_F(KeychainWrapperTest, ReadAndDeleteOfAKeyNeverSavedFindNothing) {
  KeychainWrapper keychain;
  // A second key is saved so the test can show that a read and remove of a missing key leave other
  // records alone.
  keychain.save(Data::fromString("kept"), "other-record");

  EXPECT_EQ(keychain.read("record"), std::nullopt);
  // remove reports false when nothing matched.
  EXPECT_FALSE(keychain.remove("record"));
  EXPECT_EQ(keychain.read("other-record"), Data::fromString("kept"));
}

TEST_F(KeychainWrapperTest, DeleteRemovesTheItem) {
  KeychainWrapper keychain;
  keychain.save(Data::fromString("value"), "record");

  EXPECT_TRUE(keychain.remove("record"));

  EXPECT_EQ(keychain.read("record"), std::nullopt);
  EXPECT_TRUE(itemsOf("record").empty());
}

TEST_F(KeychainWrapperTest, ItemsPersistAcrossARelaunch) {
  KeychainWrapper().save(Data::fromString("value"), "record");

  relaunch();
  // A relaunch resets process state, so the entitlements are set again, as the host does at each
  // launch.
  launch();

  EXPECT_EQ(KeychainWrapper().read("record"), Data::fromString("value"));
}

TEST_F(KeychainWrapperTest, AnotherApplicationOfTheTeamSeesWhatTheSdkWroteAndTheOtherWayRound) {
  KeychainWrapper().save(Data::fromString("from the sdk"), "sdk-record");
  // The other application writes with a different accessibility, and the wrapper still reads its
  // item.
  const platform::OSStatus added =
      otherApplication().add({{platform::kSecClass, platform::kSecClassGenericPassword},
                              {platform::kSecAttrAccessGroup, sharedGroup()},
                              {platform::kSecAttrService, std::string("other-record")},
                              {platform::kSecAttrAccessible, platform::kSecAttrAccessibleAfterFirstUnlock},
                              {platform::kSecValueData, Data::fromString("from the other application")}});
  ASSERT_EQ(added, platform::errSecSuccess);

  EXPECT_EQ(KeychainWrapper().read("other-record"), Data::fromString("from the other application"));
  const auto items = itemsOf("sdk-record");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].at(platform::kSecValueData), platform::SecValue(Data::fromString("from the sdk")));
}

TEST_F(KeychainWrapperTest, ASaveOverAnotherApplicationsItemReplacesItsData) {
  otherApplication().add({{platform::kSecClass, platform::kSecClassGenericPassword},
                          {platform::kSecAttrAccessGroup, sharedGroup()},
                          {platform::kSecAttrService, std::string("record")},
                          {platform::kSecAttrAccessible, platform::kSecAttrAccessibleAfterFirstUnlock},
                          {platform::kSecValueData, Data::fromString("old")}});

  // The save replaces another application's item with the same key; the test checks that exactly
  // one item is left and that it holds the new data.
  EXPECT_TRUE(KeychainWrapper().save(Data::fromString("new"), "record"));

  EXPECT_EQ(KeychainWrapper().read("record"), Data::fromString("new"));
  EXPECT_EQ(itemsOf("record").size(), 1u);
}

// A save is one replacement of the store: when that write fails, the record
// keeps its previous data and the save says so.
TEST_F(KeychainWrapperTest, AFailedSaveKeepsThePreviousRecord) {
  KeychainWrapper keychain;
  ASSERT_TRUE(keychain.save(Data::fromString("previous"), "record"));
  int writes = 0;
  // The hook counts renames and fails each one with EIO. The store's replacement ends in that
  // rename, so the save's write fails after its data is prepared.
  platform::AtomicFile::setRenameForTesting([&writes](const char*, const char*) {
    ++writes;
    errno = EIO;
    return -1;
  });

  const bool saved = keychain.save(Data::fromString("next"), "record");

  // The hook is cleared before any assertion so the later saves use the real rename.
  platform::AtomicFile::setRenameForTesting({});
  // Exactly one failed rename shows the save writes the store once.
  EXPECT_EQ(writes, 1) << "the save's write was the one to fail";
  EXPECT_FALSE(saved);
  EXPECT_EQ(keychain.read("record"), Data::fromString("previous"));
  // With the real rename back, the same save succeeds.
  EXPECT_TRUE(keychain.save(Data::fromString("next"), "record"));
  EXPECT_EQ(keychain.read("record"), Data::fromString("next"));
}

// One item nobody can read must not cost another application its records.
TEST_F(KeychainWrapperTest, ASaveAfterADamagedItemLosesNoOtherApplicationsItem) {
  ASSERT_EQ(otherApplication().add({{platform::kSecClass, platform::kSecClassGenericPassword},
                                    {platform::kSecAttrAccessGroup, sharedGroup()},
                                    {platform::kSecAttrService, std::string("other-record")},
                                    {platform::kSecValueData, Data::fromString("from the other application")}}),
            platform::errSecSuccess);
  const auto store = device.folder() / "Keychain" / "keychain.json";
  auto document = nlohmann::json::parse(testing::readFile(store));
  // A number where data is expected makes this item unreadable to every application.
  const auto damaged = nlohmann::json{{"class", "genericPassword"}, {"service", "record"}, {"data", 42}};
  document["items"].push_back(damaged);
  testing::writeFile(store, document.dump());

  // The save must still succeed and rewrite the store despite the unreadable item.
  EXPECT_TRUE(KeychainWrapper().save(Data::fromString("from the sdk"), "sdk-record"));

  EXPECT_EQ(KeychainWrapper().read("sdk-record"), Data::fromString("from the sdk"));
  const auto items = itemsOf("other-record");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].at(platform::kSecValueData), platform::SecValue(Data::fromString("from the other application")));
  // The damaged item is kept exactly as it was, still last in the store's items.
  EXPECT_EQ(nlohmann::json::parse(testing::readFile(store))["items"].back(), damaged);
}

TEST_F(KeychainWrapperTest, AnApplicationOutsideTheSharedGroupNeitherReadsNorWrites) {
  KeychainWrapper().save(Data::fromString("shared"), "record");
  // Entitlements that lack the shared group put the process outside it.
  platform::Keychain::setProcessEntitlements({testing::teamPrefix, {"com.partner.app"}});
  KeychainWrapper outsider;

  EXPECT_EQ(outsider.read("record"), std::nullopt);
  EXPECT_FALSE(outsider.save(Data::fromString("elsewhere"), "record"));
  EXPECT_FALSE(outsider.remove("record"));
  // The outsider's failed save and remove left the one shared item in place.
  EXPECT_EQ(itemsOf("record").size(), 1u);
}

TEST_F(KeychainWrapperTest, ComposesANoteForEachCall) {
  testing::DiagnosticCapture capture;
  KeychainWrapper keychain;

  keychain.save(Data::fromString("value"), "record");
  keychain.read("record");
  keychain.remove("record");

  // One note per call, in call order, each naming the key.
  EXPECT_EQ(capture.texts(),
            (std::vector<std::string>{"🆔🔑🔒 Защищенное хранилище: сохранение записи для ключа: record",
                                      "🆔🔑🔒 Защищенное хранилище: попытка достать запись для ключа: record",
                                      "🆔🔑🔒 Защищенное хранилище: удаление записи для ключа: record"}));
}

// Without a team prefix in the host's info dictionary the group is the bare suffix.
class KeychainWrapperWithoutTeamPrefixTest : public testing::SdkTest {};

TEST_F(KeychainWrapperWithoutTeamPrefixTest, UsesTheBareSuffixAsTheGroup) {
  // An empty prefix with the bare suffix listed among the entitlements.
  platform::Keychain::setProcessEntitlements({"", {"com.partner.app", "com.morvik.id.shared"}});
  KeychainWrapper keychain;

  // Without a prefix the group has no leading part or dot.
  EXPECT_EQ(keychain.sharedKeychainGroup(), "com.morvik.id.shared");
  EXPECT_TRUE(keychain.save(Data::fromString("value"), "record"));
  EXPECT_EQ(keychain.read("record"), Data::fromString("value"));
}

}  // namespace
}  // namespace morvik
