/*
 * Tests the keychain calls against a temporary device folder. The process-wide SecItem functions
 * act with the entitlements the fixture sets, and a separate Keychain built on the same folder
 * acts as another application of the same team. Each test writes through one client and reads back
 * through the helpers, which add the generic-password class and return data as text or as a status
 * string. Further tests reach the store file directly to check its permissions, damaged content,
 * set-aside copies, interrupted renames and concurrent writers in child processes. Rename failures
 * and stops are injected through the AtomicFile rename hook, either in this process or in a child.
 */
#include "platform/security/keychain/Keychain.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/bundle/Bundle.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OSLogCapture.h"
#include "tests/support/TemporaryDevice.h"
#include "tests/support/TestFiles.h"

namespace platform {
namespace {

using morvik::testing::ChildProcess;
using morvik::testing::TemporaryDevice;

// The team prefix ends in a dot, so each full group is the prefix followed directly by a group
// name.
constexpr const char* team = "TEAM12345.";
constexpr const char* sharedGroupName = "ru.morvik.id.shared";
const std::string partnerGroup = std::string(team) + "com.example.partner";
const std::string sharedGroup = std::string(team) + sharedGroupName;

// The partner application: its own group first, then the group its team shares.
KeychainEntitlements partnerApplication() { return {team, {"com.example.partner", sharedGroupName}}; }
// Another application of the same team.
KeychainEntitlements otherApplication() { return {team, {"com.example.other", sharedGroupName}}; }

// Adds the generic-password class that every call needs; without it each call is refused with
// errSecParam, as the classless test shows.
SecDictionary genericPassword(SecDictionary attributes = {}) {
  attributes.emplace(kSecClass, kSecClassGenericPassword);
  return attributes;
}

// Builds an add dictionary: service and data go into the caller's extra attributes, which can
// carry an account, a group or an accessibility.
SecDictionary item(const std::string& service, const std::string& data, SecDictionary more = {}) {
  more.emplace(kSecAttrService, service);
  more.emplace(kSecValueData, Data::fromString(data));
  return genericPassword(std::move(more));
}

class KeychainTest : public ::testing::Test {
protected:
  // Entitlements are set for the whole process before each test, so the free SecItem functions act
  // as the partner application, whose first group receives adds that name no group.
  KeychainTest() { Keychain::setProcessEntitlements(partnerApplication()); }

  // The data of the first item the query finds, or the failing status as text.
  static std::string readData(SecDictionary query) {
    // Asking only for data with the default limit makes a successful result a single Data, which
    // the std::get below relies on.
    query.emplace(kSecReturnData, true);
    std::optional<SecItemResult> result;
    const OSStatus status = SecItemCopyMatching(genericPassword(std::move(query)), &result);
    if (status != errSecSuccess) {
      // Failures come back as text so a test can compare a missing item against "status " plus
      // errSecItemNotFound the same way it compares found data.
      return "status " + std::to_string(status);
    }
    return std::string(std::get<Data>(*result).stringView());
  }

  // Every match's data as text, in the order the items were added; any failing status,
  // errSecItemNotFound included, gives an empty vector.
  static std::vector<std::string> readAllData(SecDictionary query) {
    query.emplace(kSecReturnData, true);
    // With kSecMatchLimitAll the result is a vector of Data even when only one item matches.
    query.emplace(kSecMatchLimit, kSecMatchLimitAll);
    std::optional<SecItemResult> result;
    std::vector<std::string> texts;
    if (SecItemCopyMatching(genericPassword(std::move(query)), &result) == errSecSuccess) {
      for (const auto& data : std::get<std::vector<Data>>(*result)) {
        texts.emplace_back(data.stringView());
      }
    }
    return texts;
  }

  // Opens the same device folder with the other application's entitlements, so its writes land in
  // the store the process-wide calls read.
  Keychain otherApplicationKeychain() const { return Keychain(device_.folder(), otherApplication()); }

  TemporaryDevice device_;
};

// The partner holds no group of another team, so each call naming one is answered with
// errSecMissingEntitlement.
TEST_F(KeychainTest, ReportsThePlatformStatusCodes) {
  ASSERT_EQ(SecItemAdd(item("morvik_id_app_token", "first")), errSecSuccess);
  const auto missing = genericPassword({{kSecAttrService, "never_saved"}});
  const auto foreignGroup = genericPassword({{kSecAttrAccessGroup, "OTHERTEAM.com.example.shared"}});

  // A second add with the same service, the empty account and the default group is a duplicate and
  // leaves the first data in place.
  EXPECT_EQ(SecItemAdd(item("morvik_id_app_token", "second")), errSecDuplicateItem);
  EXPECT_EQ(readData({{kSecAttrService, "morvik_id_app_token"}}), "first");

  std::optional<SecItemResult> result;
  EXPECT_EQ(SecItemCopyMatching(missing, &result), errSecItemNotFound);
  EXPECT_EQ(SecItemUpdate(missing, {{kSecValueData, Data::fromString("x")}}), errSecItemNotFound);
  EXPECT_EQ(SecItemDelete(missing), errSecItemNotFound);

  EXPECT_EQ(SecItemAdd(item("token", "x", {{kSecAttrAccessGroup, "OTHERTEAM.com.example.shared"}})),
            errSecMissingEntitlement);
  EXPECT_EQ(SecItemCopyMatching(foreignGroup, &result), errSecMissingEntitlement);
  EXPECT_EQ(SecItemUpdate(foreignGroup, {{kSecValueData, Data::fromString("x")}}), errSecMissingEntitlement);
  // The query alone matches nothing, yet moving items into a foreign group is refused for the
  // entitlement rather than answered with errSecItemNotFound.
  EXPECT_EQ(SecItemUpdate(missing, {{kSecAttrAccessGroup, "OTHERTEAM.com.example.shared"}}), errSecMissingEntitlement);
  EXPECT_EQ(SecItemDelete(foreignGroup), errSecMissingEntitlement);
}

TEST_F(KeychainTest, EveryCallWithoutAClassIsAParameterError) {
  ASSERT_EQ(SecItemAdd(item("morvik_id_session_id", "stored")), errSecSuccess);
  const SecDictionary classless{{kSecAttrService, "morvik_id_session_id"}};
  auto classlessAdd = classless;
  classlessAdd.emplace(kSecValueData, Data::fromString("written"));
  std::optional<SecItemResult> result;

  EXPECT_EQ(SecItemAdd(classlessAdd), errSecParam);
  EXPECT_EQ(SecItemCopyMatching(classless, &result), errSecParam);
  EXPECT_EQ(SecItemUpdate(classless, {{kSecValueData, Data::fromString("x")}}), errSecParam);
  EXPECT_EQ(SecItemDelete(classless), errSecParam);
  EXPECT_EQ(SecItemUpdateOrAdd(classless, {{kSecValueData, Data::fromString("x")}}), errSecParam);
  // None of the refused calls changed the stored item.
  EXPECT_EQ(readData({{kSecAttrService, "morvik_id_session_id"}}), "stored");
}

// One case per malformed dictionary; the name becomes the test name and is what PrintTo shows in
// failure messages.
struct MalformedCall {
  const char* name;
  SecDictionary searchOrAdd;  // searched, or added when it holds kSecValueData
};
void PrintTo(const MalformedCall& value, std::ostream* stream) { *stream << value.name; }

class KeychainMalformedTest : public KeychainTest, public ::testing::WithParamInterface<MalformedCall> {};

TEST_P(KeychainMalformedTest, IsAParameterError) {
  const auto& dictionary = GetParam().searchOrAdd;
  std::optional<SecItemResult> result;
  // A dictionary holding data without asking for data back is sent as an add; DataInASearch
  // carries both keys and is searched, while LimitInAnAdd has data only and is added.
  const OSStatus status = dictionary.contains(kSecValueData) && !dictionary.contains(kSecReturnData)
                              ? SecItemAdd(dictionary)
                              : SecItemCopyMatching(dictionary, &result);
  EXPECT_EQ(status, errSecParam);
}

// Each case breaks one rule: an unknown or non-text class, an attribute of the wrong type or not
// UTF-8, an unknown limit, accessibility or key, data inside a search, or a match limit inside an
// add.
INSTANTIATE_TEST_SUITE_P(
    Calls, KeychainMalformedTest,
    ::testing::Values(MalformedCall{"UnknownClass", {{kSecClass, "internetPassword"}, {kSecAttrService, "s"}}},
                      MalformedCall{"ClassNotText", {{kSecClass, true}}},
                      MalformedCall{"ServiceAsData", genericPassword({{kSecAttrService, Data::fromString("s")}})},
                      MalformedCall{"AccountAsNumber", genericPassword({{kSecAttrAccount, std::int64_t{7}}})},
                      MalformedCall{"ServiceNotUtf8", genericPassword({{kSecAttrService, "\xC3\x28"}})},
                      MalformedCall{"DataAsText", genericPassword({{kSecAttrService, "s"}, {kSecValueData, "text"}})},
                      MalformedCall{"ReturnDataAsText", genericPassword({{kSecReturnData, "yes"}})},
                      MalformedCall{"UnknownMatchLimit", genericPassword({{kSecMatchLimit, "matchLimitTwo"}})},
                      MalformedCall{"UnknownAccessibility", genericPassword({{kSecAttrAccessible, "always"}})},
                      MalformedCall{"UnknownKey", genericPassword({{"synchronizable", true}})},
                      MalformedCall{"DataInASearch",
                                    genericPassword({{kSecValueData, Data()}, {kSecReturnData, true}})},
                      MalformedCall{"LimitInAnAdd", item("s", "d", {{kSecMatchLimit, kSecMatchLimitOne}})}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(KeychainTest, UpdatesRejectAClassOrNothingToChange) {
  ASSERT_EQ(SecItemAdd(item("s", "d")), errSecSuccess);
  const auto query = genericPassword({{kSecAttrService, "s"}});

  // An update needs at least one attribute to change, and the class may not be among them.
  EXPECT_EQ(SecItemUpdate(query, {}), errSecParam);
  EXPECT_EQ(SecItemUpdate(query, genericPassword({{kSecValueData, Data()}})), errSecParam);
}

TEST_F(KeychainTest, AQueryMatchesItemsHavingAllItsAttributes) {
  ASSERT_EQ(SecItemAdd(item("token", "token-1", {{kSecAttrAccount, "one"}})), errSecSuccess);
  ASSERT_EQ(SecItemAdd(item("token", "token-2", {{kSecAttrAccount, "two"}})), errSecSuccess);
  ASSERT_EQ(SecItemAdd(item("session", "session-1",
                            {{kSecAttrAccount, "one"},
                             {kSecAttrAccessGroup, sharedGroup},
                             {kSecAttrAccessible, kSecAttrAccessibleWhenUnlockedThisDeviceOnly}})),
            errSecSuccess);

  // Items come back in the order they were added.
  EXPECT_EQ(readAllData({{kSecAttrService, "token"}}), (std::vector<std::string>{"token-1", "token-2"}));
  // One attribute matches across services and groups alike.
  EXPECT_EQ(readAllData({{kSecAttrAccount, "one"}}), (std::vector<std::string>{"token-1", "session-1"}));
  EXPECT_EQ(readAllData({{kSecAttrService, "token"}, {kSecAttrAccount, "two"}}), (std::vector<std::string>{"token-2"}));
  EXPECT_EQ(readAllData({{kSecAttrAccessible, kSecAttrAccessibleWhenUnlockedThisDeviceOnly}}),
            (std::vector<std::string>{"session-1"}));
  // Items added without a group carry the partner's own group, so naming that group finds them.
  EXPECT_EQ(readAllData({{kSecAttrAccessGroup, partnerGroup}}), (std::vector<std::string>{"token-1", "token-2"}));
  // An empty query matches every item in every group the partner may read.
  EXPECT_EQ(readAllData({}), (std::vector<std::string>{"token-1", "token-2", "session-1"}));
  EXPECT_EQ(readData({{kSecAttrService, "token"}}), "token-1") << "limit one gives the oldest match";
}

TEST_F(KeychainTest, ReturnsWhatTheQueryAsksFor) {
  ASSERT_EQ(SecItemAdd(item("morvik_id_app_token", "secret")), errSecSuccess);
  const auto query = [](SecDictionary options) {
    options.emplace(kSecAttrService, "morvik_id_app_token");
    return genericPassword(std::move(options));
  };
  // An item added with only service and data gets the first group, an empty account and
  // kSecAttrAccessibleWhenUnlocked filled in.
  const SecDictionary expectedAttributes{{kSecClass, kSecClassGenericPassword},
                                         {kSecAttrAccessGroup, partnerGroup},
                                         {kSecAttrService, "morvik_id_app_token"},
                                         {kSecAttrAccount, ""},
                                         {kSecAttrAccessible, kSecAttrAccessibleWhenUnlocked}};
  auto expectedWithData = expectedAttributes;
  expectedWithData.emplace(kSecValueData, Data::fromString("secret"));
  // Starting from a non-empty result shows that a search asking for nothing sets it to nullopt
  // instead of leaving the old value.
  std::optional<SecItemResult> result = Data();

  ASSERT_EQ(SecItemCopyMatching(query({}), &result), errSecSuccess);
  EXPECT_EQ(result, std::nullopt);
  ASSERT_EQ(SecItemCopyMatching(query({{kSecReturnAttributes, true}}), &result), errSecSuccess);
  EXPECT_EQ(result, SecItemResult(expectedAttributes));
  ASSERT_EQ(SecItemCopyMatching(query({{kSecReturnAttributes, true}, {kSecReturnData, true}}), &result), errSecSuccess);
  EXPECT_EQ(result, SecItemResult(expectedWithData));
  // With limit all the attributes come wrapped in a vector even for one match.
  ASSERT_EQ(SecItemCopyMatching(query({{kSecReturnAttributes, true}, {kSecMatchLimit, kSecMatchLimitAll}}), &result),
            errSecSuccess);
  EXPECT_EQ(result, SecItemResult(std::vector<SecDictionary>{expectedAttributes}));
  // A null result pointer is accepted and the search still reports success.
  EXPECT_EQ(SecItemCopyMatching(query({{kSecReturnData, true}}), nullptr), errSecSuccess);
}

// Accessibility given at add time is returned as given, not replaced by the default.
TEST_F(KeychainTest, StoresTheAccessibilityItIsGiven) {
  ASSERT_EQ(SecItemAdd(item("s", "d", {{kSecAttrAccessible, kSecAttrAccessibleWhenUnlockedThisDeviceOnly}})),
            errSecSuccess);
  std::optional<SecItemResult> result;

  ASSERT_EQ(SecItemCopyMatching(genericPassword({{kSecReturnAttributes, true}}), &result), errSecSuccess);

  EXPECT_EQ(std::get<SecDictionary>(*result).at(kSecAttrAccessible),
            SecValue(kSecAttrAccessibleWhenUnlockedThisDeviceOnly));
}

TEST_F(KeychainTest, ApplicationsSeeOnlyTheGroupsTheyAreEntitledTo) {
  ASSERT_EQ(SecItemAdd(item("private", "partner only")), errSecSuccess);
  ASSERT_EQ(SecItemAdd(item("shared", "for the team", {{kSecAttrAccessGroup, sharedGroup}})), errSecSuccess);
  const auto other = otherApplicationKeychain();
  std::optional<SecItemResult> result;

  // The other application cannot see the partner's own group, so the private item is simply not
  // found.
  EXPECT_EQ(other.copyMatching(genericPassword({{kSecAttrService, "private"}}), &result), errSecItemNotFound);
  // Naming that group outright is refused for the entitlement instead.
  EXPECT_EQ(other.copyMatching(genericPassword({{kSecAttrAccessGroup, partnerGroup}}), &result),
            errSecMissingEntitlement);
  EXPECT_EQ(other.add(item("private", "other's own")), errSecSuccess) << "same service, other group";
  // A delete with just the class removes everything the other application can reach, its own item
  // and the shared one, while the partner's private item stays.
  EXPECT_EQ(other.remove(genericPassword()), errSecSuccess);

  EXPECT_EQ(readAllData({}), (std::vector<std::string>{"partner only"}));
}

TEST_F(KeychainTest, AnAddWithoutAGroupGoesToTheFirstGroup) {
  ASSERT_EQ(SecItemAdd(item("morvik_id_session_id", "session")), errSecSuccess);

  EXPECT_EQ(readData({{kSecAttrAccessGroup, partnerGroup}}), "session");
  // The shared group, second in the list, receives nothing.
  EXPECT_EQ(readData({{kSecAttrAccessGroup, sharedGroup}}), "status " + std::to_string(errSecItemNotFound));
}

TEST_F(KeychainTest, UpdateChangesEveryMatchAndRefusesTwoItemsOfOneIdentity) {
  ASSERT_EQ(SecItemAdd(item("token", "a", {{kSecAttrAccount, "one"}})), errSecSuccess);
  ASSERT_EQ(SecItemAdd(item("token", "b", {{kSecAttrAccount, "two"}})), errSecSuccess);
  const auto tokens = genericPassword({{kSecAttrService, "token"}});

  EXPECT_EQ(SecItemUpdate(tokens, {{kSecValueData, Data::fromString("new")}}), errSecSuccess);
  EXPECT_EQ(readAllData({{kSecAttrService, "token"}}), (std::vector<std::string>{"new", "new"}));
  // Both matches would end up with the same service, account and group, so the update is refused
  // as a whole.
  EXPECT_EQ(SecItemUpdate(tokens, {{kSecAttrAccount, "same"}}), errSecDuplicateItem);
  EXPECT_EQ(readData({{kSecAttrAccount, "two"}}), "new") << "a refused update changes nothing";
}

TEST_F(KeychainTest, UpdateOrAddAddsOnceThenReplacesInPlace) {
  const auto query = genericPassword({{kSecAttrService, "morvik_id_app_token"}, {kSecAttrAccessGroup, sharedGroup}});

  ASSERT_EQ(SecItemUpdateOrAdd(query, {{kSecValueData, Data::fromString("first")}}), errSecSuccess);
  // The second call finds the item added by the first and replaces its data, leaving one item.
  ASSERT_EQ(SecItemUpdateOrAdd(query, {{kSecValueData, Data::fromString("second")}}), errSecSuccess);

  EXPECT_EQ(readAllData({}), (std::vector<std::string>{"second"}));
  // That item lives in the named shared group, not in the default one.
  EXPECT_EQ(readData({{kSecAttrAccessGroup, sharedGroup}}), "second");
}

TEST_F(KeychainTest, AFailedWriteKeepsThePreviousRecord) {
  const auto query = genericPassword({{kSecAttrService, "morvik_id_app_token"}});
  ASSERT_EQ(SecItemUpdateOrAdd(query, {{kSecValueData, Data::fromString("kept")}}), errSecSuccess);
  // Every rename now fails as if the disk were full, so no new store file can replace the old one.
  AtomicFile::setRenameForTesting([](const char*, const char*) {
    errno = ENOSPC;
    return -1;
  });

  // Both the write and the delete report errSecIO.
  EXPECT_EQ(SecItemUpdateOrAdd(query, {{kSecValueData, Data::fromString("lost")}}), errSecIO);
  EXPECT_EQ(SecItemDelete(query), errSecIO);
  // The hook is cleared before reading back so later calls use the real rename again.
  AtomicFile::setRenameForTesting({});

  EXPECT_EQ(readData({{kSecAttrService, "morvik_id_app_token"}}), "kept");
}

// The partner's reads come right after the other client's write and removal, so a copy of the
// store held between calls would show up here as stale data.
TEST_F(KeychainTest, EveryCallSeesWhatAnotherClientWroteJustBefore) {
  const auto other = otherApplicationKeychain();
  const auto shared =
      genericPassword({{kSecAttrService, "personalizedButtonData"}, {kSecAttrAccessGroup, sharedGroup}});
  ASSERT_EQ(readData({{kSecAttrService, "personalizedButtonData"}}), "status " + std::to_string(errSecItemNotFound));

  ASSERT_EQ(other.updateOrAdd(shared, {{kSecValueData, Data::fromString("{\"maskedName\":\"Ivan I.\"}")}}),
            errSecSuccess);
  EXPECT_EQ(readData({{kSecAttrService, "personalizedButtonData"}}), "{\"maskedName\":\"Ivan I.\"}");

  ASSERT_EQ(other.remove(shared), errSecSuccess);
  EXPECT_EQ(readData({{kSecAttrService, "personalizedButtonData"}}), "status " + std::to_string(errSecItemNotFound));
}

TEST_F(KeychainTest, AnotherApplicationsProcessWritesTheSharedRecord) {
  const auto deviceFolder = device_.folder();

  // The child opens its own Keychain on the same folder and reports the add through its exit
  // status, 0 on success.
  const int childStatus = ChildProcess::run([&deviceFolder] {
    const Keychain other(deviceFolder, otherApplication());
    return other.add(item("personalizedButtonData", "{\"maskedName\":\"Anna P.\"}",
                          {{kSecAttrAccessGroup, sharedGroup}})) == errSecSuccess
               ? 0
               : 1;
  });

  ASSERT_EQ(childStatus, 0);
  EXPECT_EQ(readData({{kSecAttrService, "personalizedButtonData"}, {kSecAttrAccessGroup, sharedGroup}}),
            "{\"maskedName\":\"Anna P.\"}");
}

TEST_F(KeychainTest, ProcessesWritingAtOnceLoseNoItem) {
  constexpr int itemsPerProcess = 40;
  const auto deviceFolder = device_.folder();
  const auto addItems = [&deviceFolder](const char* prefix, const KeychainEntitlements& entitlements) {
    const Keychain keychain(deviceFolder, entitlements);
    int failures = 0;
    for (int index = 0; index < itemsPerProcess; ++index) {
      const auto service = prefix + std::to_string(index);
      // Each service is unique to its process and index, so no add can be a duplicate; a failure
      // or a missing item means the two processes' writes got in each other's way.
      failures += keychain.add(item(service, service, {{kSecAttrAccessGroup, sharedGroup}})) != errSecSuccess;
    }
    return failures;
  };

  // The child runs while the parent adds, so both processes write the store in the same span of
  // time.
  ChildProcess child([&] { return addItems("child-", otherApplication()); });
  const int parentFailures = addItems("parent-", partnerApplication());

  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(parentFailures, 0);
  // 40 items from each process, 80 in all, must be found in the shared group.
  EXPECT_EQ(readAllData({{kSecAttrAccessGroup, sharedGroup}}).size(), 2u * itemsPerProcess);
}

TEST_F(KeychainTest, TheStoreIsReadableByItsOwnerOnly) {
  ASSERT_EQ(SecItemAdd(item("s", "d")), errSecSuccess);
  const auto folder = device_.folder() / "Keychain";

  // The folder is owner-only, and the store and the lock file are readable and writable by the
  // owner only.
  EXPECT_EQ(morvik::testing::permissionBits(folder), 0700u);
  EXPECT_EQ(morvik::testing::permissionBits(folder / "keychain.json"), 0600u);
  EXPECT_EQ(morvik::testing::permissionBits(folder / "keychain.lock"), 0600u);
}

TEST_F(KeychainTest, ADamagedStoreIsSetAsideAndReadAsEmpty) {
  const auto store = device_.folder() / "Keychain" / "keychain.json";
  // A store cut off in the middle of its JSON.
  morvik::testing::writeFile(store, "{\"items\": [{\"class\": \"genericPassword\"");
  const morvik::testing::OSLogCapture log;

  // The damaged store reads as holding no item.
  EXPECT_EQ(readData({}), "status " + std::to_string(errSecItemNotFound));
  ASSERT_EQ(SecItemAdd(item("s", "after")), errSecSuccess);
  ASSERT_EQ(log.entries().size(), 2u) << "one read, one change";
  EXPECT_EQ(log.entries().back().category, "keychain");

  EXPECT_EQ(readData({}), "after");
  // The original bytes are kept unchanged beside the store under the .damaged suffix, while the
  // add wrote a fresh store.
  EXPECT_EQ(morvik::testing::readFile(store.string() + ".damaged"), "{\"items\": [{\"class\": \"genericPassword\"");
}

TEST_F(KeychainTest, EachSetAsideCopyIsKept) {
  const auto store = device_.folder() / "Keychain" / "keychain.json";
  // Each pass damages the store and then adds one item, so each add sets aside a new copy.
  for (const char* damage : {"first damage", "second damage", "third damage"}) {
    morvik::testing::writeFile(store, damage);
    ASSERT_EQ(SecItemAdd(item(damage, "d")), errSecSuccess) << damage;
  }

  // The first copy takes the plain suffix and later ones get .2 and .3, so no earlier copy is
  // overwritten.
  EXPECT_EQ(morvik::testing::readFile(store.string() + ".damaged"), "first damage");
  EXPECT_EQ(morvik::testing::readFile(store.string() + ".damaged.2"), "second damage");
  EXPECT_EQ(morvik::testing::readFile(store.string() + ".damaged.3"), "third damage");
  // Each damage replaced the item the previous add wrote, so only the last item is left; all three
  // carry the data "d".
  EXPECT_EQ(readAllData({}), std::vector<std::string>{"d"});
}

// Another application's items must not be lost for one item nobody can read.
TEST_F(KeychainTest, ADamagedItemIsSkippedWhileTheOthersStayReadableAndSurviveTheNextWrite) {
  const auto store = device_.folder() / "Keychain" / "keychain.json";
  // Four entries that cannot be read as items: bad item data, a bare string, another class, and a
  // generic password with no other fields.
  const std::string damagedEntries =
      R"({"class": "genericPassword", "accessGroup": "TEAM12345.ru.morvik.id.shared", "service": "bad",)"
      R"( "account": "", "accessible": "ak", "data": "%%% not base64"}, "not an item",)"
      R"( {"class": "internetPassword", "server": "example.com"}, {"class": "genericPassword"})";
  // One readable item in the shared group comes before the damaged entries.
  morvik::testing::writeFile(
      store, R"({"items": [{"class": "genericPassword", "accessGroup": "TEAM12345.ru.morvik.id.shared",)"
             R"( "service": "other", "account": "", "accessible": "ak", "data": "b3RoZXI="}, )" +
                 damagedEntries + "]}");
  const morvik::testing::OSLogCapture log;

  // The readable item is found despite the damaged entries beside it.
  EXPECT_EQ(readData({{kSecAttrService, "other"}}), "other");
  ASSERT_EQ(SecItemAdd(item("mine", "mine", {{kSecAttrAccessGroup, sharedGroup}})), errSecSuccess);

  EXPECT_EQ(readAllData({{kSecAttrAccessGroup, sharedGroup}}), (std::vector<std::string>{"other", "mine"}));
  // A store that parses as a whole is not set aside.
  EXPECT_FALSE(std::filesystem::exists(store.string() + ".damaged"));
  const auto written = nlohmann::json::parse(morvik::testing::readFile(store));
  // One readable item, four unreadable entries and the new item make six.
  EXPECT_EQ(written.at("items").size(), 6u);
  // rfind picks the last opening brace, so this compares the final classless entry; the unreadable
  // entries are written after the items and come back as they were read.
  EXPECT_EQ(written.at("items").back(), nlohmann::json::parse(damagedEntries.substr(damagedEntries.rfind('{'))));
  ASSERT_FALSE(log.entries().empty());
  // The skipped entries are reported under the keychain category.
  EXPECT_EQ(log.entries().front().category, "keychain");
}

// A writer stopped between writing its copy and renaming it (a crash, a
// kill) leaves a full copy of the items; it is owner-only from the start, and
// the next process to open the store removes it.
TEST_F(KeychainTest, AWriteInterruptedBeforeItsRenameLeavesNoCopyBehind) {
  // These exit codes tell the parent both that the rename was reached and whether the temporary
  // file was already owner-only at that moment.
  constexpr int stoppedBeforeRename = 9;
  constexpr int temporaryWasReadableByOthers = 10;
  ASSERT_EQ(SecItemAdd(item("kept", "kept")), errSecSuccess);
  const auto deviceFolder = device_.folder();
  const auto folder = deviceFolder / "Keychain";

  const int childStatus = ChildProcess::run([&deviceFolder] {
    // The hook ends the child at once with _exit, skipping all cleanup, so the temporary copy
    // stays behind as it would after a kill.
    AtomicFile::setRenameForTesting([](const char* from, const char*) -> int {
      _exit(morvik::testing::permissionBits(from) == 0600u ? stoppedBeforeRename : temporaryWasReadableByOthers);
    });
    const Keychain keychain(deviceFolder, partnerApplication());
    // Reached only if the rename hook never ran; the parent then sees 0 or 1 instead of 9.
    return keychain.add(item("secret", "secret")) == errSecSuccess ? 0 : 1;
  });
  ASSERT_EQ(childStatus, stoppedBeforeRename);
  // Lists leftover temporaries; the prefix would also match set-aside copies, but none exist in
  // this test.
  const auto temporaries = [&folder] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const auto name = entry.path().filename().string();
      if (name.starts_with("keychain.json.")) {
        names.push_back(name);
      }
    }
    return names;
  };
  // The stopped write left exactly one temporary copy.
  ASSERT_EQ(temporaries().size(), 1u);

  // Opening the store for this read removes the leftover, and the item written before the child
  // ran is unaffected.
  EXPECT_EQ(readData({{kSecAttrService, "kept"}}), "kept");

  EXPECT_EQ(temporaries(), std::vector<std::string>{});
  // The item the child was adding never reached the store.
  EXPECT_EQ(readData({{kSecAttrService, "secret"}}), "status " + std::to_string(errSecItemNotFound));
}

TEST_F(KeychainTest, TheProcessDefaultsToTheMainBundlesApplicationIdentifier) {
  // Dropping the entitlements the fixture set makes the keychain derive them from the main bundle.
  Keychain::resetForTesting();
  const auto application = device_.folder() / "Partner.app";
  // The bundle supplies the application identifier and the team prefix, which together form the
  // only group the process gets.
  morvik::testing::writeFile(application / "Info.json",
                             R"({"CFBundleIdentifier": "com.example.partner", "AppIdentifierPrefix": "TEAM12345."})");
  Bundle::setMainBundlePath(application);

  ASSERT_EQ(SecItemAdd(item("s", "d")), errSecSuccess);

  EXPECT_EQ(readData({{kSecAttrAccessGroup, partnerGroup}}), "d");
  // The shared group is not in the derived list, so an add naming it is refused.
  EXPECT_EQ(SecItemAdd(item("s", "d", {{kSecAttrAccessGroup, sharedGroup}})), errSecMissingEntitlement);
}

}  // namespace
}  // namespace platform
