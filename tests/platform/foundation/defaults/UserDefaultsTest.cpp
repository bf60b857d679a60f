/*
 * Exercises UserDefaults on a throwaway device: values of each stored type set through the shared
 * UserDefaults::standard() object, typed getters, deletion, file permissions, per-application
 * domains, recovery from damaged or odd files, and several writers sharing one file, including
 * child processes. TemporaryDevice::relaunch() separates writing from reading, so later reads show
 * what reached the domain file. The domain is a JSON file named after the application identifier
 * in the home Preferences folder, and several tests plant or inspect that file directly.
 */
#include "platform/foundation/defaults/UserDefaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DeviceFolders.h"
#include "platform/foundation/bundle/Bundle.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OSLogCapture.h"
#include "tests/support/TemporaryDevice.h"
#include "tests/support/TestFiles.h"

namespace platform {
namespace {

using morvik::testing::TemporaryDevice;

class UserDefaultsTest : public ::testing::Test {
protected:
  static std::filesystem::path preferencesFolder() { return DeviceFolders::home() / "Library" / "Preferences"; }
  static std::filesystem::path domainFile() {
    return preferencesFolder() / (DeviceFolders::applicationIdentifier() + ".json");
  }

  // Names in the domain's folder other than the domain and its lock.
  static std::vector<std::string> filesBesideTheDomain() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(preferencesFolder())) {
      // The domain and its lock are left out, so any remaining name is a leftover, such as the
      // temporary copy of a write.
      if (entry.path() != domainFile() && entry.path() != domainFile().string() + ".lock") {
        names.push_back(entry.path().filename().string());
      }
    }
    return names;
  }

  TemporaryDevice device_;
};

// One value per stored type, built once and shared by both loops of the test below. The data is
// sized 12 explicitly: ten visible characters, a NUL and a 0xFF byte; building it from a plain C
// string would stop at the NUL.
const std::vector<std::pair<std::string, UserDefaultsValue>>& oneValueOfEachType() {
  static const std::vector<std::pair<std::string, UserDefaultsValue>> values{
      {"morvikIdRemoteConfig", Data::fromString(std::string("{\"date\":1}\0\xff", 12))},
      {"loginWithAuthType", std::string("app2web")},
      {"unicode", std::string("Вход \xF0\x9F\x86\x94")},
      {"morvikidapptokenhas_called", true},
      {"needAnimateSkeleton", false},
      {"count", std::int64_t{-42}},
      {"largest", std::numeric_limits<std::int64_t>::max()},
      {"ratio", 0.1},
      {"savedAt", Date::fromTimeIntervalSinceReferenceDate(765432109.123456)},
  };
  return values;
}

TEST_F(UserDefaultsTest, KeepsEveryTypeAcrossARelaunch) {
  for (const auto& [key, value] : oneValueOfEachType()) {
    UserDefaults::standard()->set(value, key);
  }

  TemporaryDevice::relaunch();

  const auto defaults = UserDefaults::standard();
  for (const auto& [key, value] : oneValueOfEachType()) {
    EXPECT_EQ(defaults->objectForKey(key), value) << key;
  }
}

TEST_F(UserDefaultsTest, ReadingAsAnotherTypeFindsNothing) {
  const auto defaults = UserDefaults::standard();
  defaults->set(std::string("app2app"), "text");
  defaults->set(Data::fromString("bytes"), "data");
  defaults->set(true, "flag");

  // Each getter answers only for its own type; text, data and flags are never converted into one
  // another.
  EXPECT_EQ(defaults->dataForKey("text"), std::nullopt);
  EXPECT_EQ(defaults->stringForKey("data"), std::nullopt);
  EXPECT_EQ(defaults->stringForKey("flag"), std::nullopt);
  EXPECT_FALSE(defaults->boolForKey("text"));
  EXPECT_EQ(defaults->stringForKey("text"), "app2app");
  EXPECT_EQ(defaults->dataForKey("data"), Data::fromString("bytes"));
}

TEST_F(UserDefaultsTest, TextLiteralsAndIntegersKeepTheirTypes) {
  const auto defaults = UserDefaults::standard();
  // A string literal must reach the text overload rather than bool, which a pointer converts to,
  // and a plain int must be kept as a 64-bit integer.
  defaults->set("literal", "text");
  defaults->set(7, "number");

  EXPECT_EQ(defaults->stringForKey("text"), "literal");
  EXPECT_EQ(defaults->objectForKey("number"), UserDefaultsValue(std::int64_t{7}));
}

TEST_F(UserDefaultsTest, BoolIsFalseWhenAbsentAndFollowsNumbers) {
  const auto defaults = UserDefaults::standard();
  defaults->set(std::int64_t{0}, "zero");
  defaults->set(std::int64_t{2}, "two");
  defaults->set(0.5, "half");

  // False for an absent key and for zero; any other number, such as 2 or 0.5, reads as true.
  EXPECT_FALSE(defaults->boolForKey("missing"));
  EXPECT_FALSE(defaults->boolForKey("zero"));
  EXPECT_TRUE(defaults->boolForKey("two"));
  EXPECT_TRUE(defaults->boolForKey("half"));
}

TEST_F(UserDefaultsTest, NilAndRemoveDeleteTheKeyForGood) {
  const auto defaults = UserDefaults::standard();
  defaults->set(Data::fromString("cached"), "morvikIdRemoteConfig");
  defaults->set(std::string("app2app"), "loginWithAuthType");

  // Setting nullopt and removing are two routes to deletion; the relaunch shows both reached the
  // file.
  defaults->set(std::nullopt, "morvikIdRemoteConfig");
  defaults->removeObjectForKey("loginWithAuthType");
  TemporaryDevice::relaunch();

  EXPECT_EQ(UserDefaults::standard()->objectForKey("morvikIdRemoteConfig"), std::nullopt);
  EXPECT_EQ(UserDefaults::standard()->objectForKey("loginWithAuthType"), std::nullopt);
}

TEST_F(UserDefaultsTest, FailedRenameLeavesThePreviousFileIntact) {
  UserDefaults::standard()->set(std::string("app2app"), "loginWithAuthType");
  const auto before = morvik::testing::readFile(domainFile());
  // From here every rename fails with EIO: the in-memory value still changes, while the file keeps
  // its old bytes and the temporary copy must be deleted.
  AtomicFile::setRenameForTesting([](const char*, const char*) {
    errno = EIO;
    return -1;
  });

  UserDefaults::standard()->set(std::string("app2web"), "loginWithAuthType");

  EXPECT_EQ(UserDefaults::standard()->stringForKey("loginWithAuthType"), "app2web");
  EXPECT_EQ(morvik::testing::readFile(domainFile()), before);
  EXPECT_EQ(filesBesideTheDomain(), std::vector<std::string>{}) << "the temporary file must be removed";
  // The real rename is restored first, so after the relaunch the value comes from the untouched
  // file: the older app2app.
  AtomicFile::setRenameForTesting({});
  TemporaryDevice::relaunch();
  EXPECT_EQ(UserDefaults::standard()->stringForKey("loginWithAuthType"), "app2app");
}

TEST_F(UserDefaultsTest, FilesAreReadableByTheirOwnerOnly) {
  UserDefaults::standard()->set(true, "morvikidapptokenhas_called");

  // 0600 grants read and write, and 0700 also search, to the owner alone.
  EXPECT_EQ(morvik::testing::permissionBits(domainFile()), 0600u);
  EXPECT_EQ(morvik::testing::permissionBits(preferencesFolder()), 0700u);
}

TEST_F(UserDefaultsTest, EachApplicationHasItsOwnDomain) {
  // Each folder's Info.json names its identifier, so switching the main bundle between the two
  // switches the domain file.
  const auto makeApplication = [this](const std::string& identifier) {
    const auto folder = device_.folder() / (identifier + ".app");
    morvik::testing::writeFile(folder / "Info.json", "{\"CFBundleIdentifier\": \"" + identifier + "\"}");
    return folder;
  };
  const auto partner = makeApplication("com.example.partner");
  const auto other = makeApplication("com.example.other");
  Bundle::setMainBundlePath(partner);
  UserDefaults::standard()->set(std::string("app2app"), "loginWithAuthType");

  // Each bundle switch follows a relaunch; the other application must see nothing of the partner's
  // key, and the partner must find it again.
  TemporaryDevice::relaunch();
  Bundle::setMainBundlePath(other);
  EXPECT_EQ(UserDefaults::standard()->stringForKey("loginWithAuthType"), std::nullopt);

  TemporaryDevice::relaunch();
  Bundle::setMainBundlePath(partner);
  EXPECT_EQ(UserDefaults::standard()->stringForKey("loginWithAuthType"), "app2app");
}

TEST_F(UserDefaultsTest, DamagedFileIsSetAsideAndTheDomainStartsEmpty) {
  // A file cut off mid-value: its bytes are expected moved unchanged to a ".damaged" file, the
  // domain starts empty, and the relaunch shows the new write landed in a readable file.
  morvik::testing::writeFile(domainFile(), "{\"loginWithAuthType\": {\"string\": \"app2");

  const auto defaults = UserDefaults::standard();
  defaults->set(true, "morvikidapptokenhas_called");

  EXPECT_EQ(defaults->stringForKey("loginWithAuthType"), std::nullopt);
  EXPECT_EQ(morvik::testing::readFile(domainFile().string() + ".damaged"),
            "{\"loginWithAuthType\": {\"string\": \"app2");
  TemporaryDevice::relaunch();
  EXPECT_TRUE(UserDefaults::standard()->boolForKey("morvikidapptokenhas_called"));
}

TEST_F(UserDefaultsTest, AValueOfAnUnknownTypeIsSkippedAndLeftInTheFile) {
  // "odd" carries an unknown type tag and "bad" a data value the reader refuses; neither can be
  // read, yet the next write must keep "odd" in the file as it was.
  morvik::testing::writeFile(domainFile(),
                             R"({"kept": {"bool": true}, "odd": {"color": "red"}, "bad": {"data": "%%%"}})");

  const auto defaults = UserDefaults::standard();
  defaults->set(true, "added");

  EXPECT_TRUE(defaults->boolForKey("kept"));
  EXPECT_EQ(defaults->objectForKey("odd"), std::nullopt);
  EXPECT_EQ(defaults->objectForKey("bad"), std::nullopt);
  const auto written = nlohmann::json::parse(morvik::testing::readFile(domainFile()));
  EXPECT_EQ(written.at("odd"), nlohmann::json::parse(R"({"color": "red"})"));
}

TEST_F(UserDefaultsTest, DoublesJsonHasNoNumberForSurviveAReopen) {
  // JSON has no number for infinity or NaN, yet these must survive a relaunch; NaN is checked with
  // isnan because NaN never compares equal, even to itself.
  const double infinity = std::numeric_limits<double>::infinity();
  UserDefaults::standard()->set(infinity, "up");
  UserDefaults::standard()->set(-infinity, "down");
  UserDefaults::standard()->set(std::numeric_limits<double>::quiet_NaN(), "unknown");

  TemporaryDevice::relaunch();

  const auto defaults = UserDefaults::standard();
  EXPECT_EQ(defaults->objectForKey("up"), UserDefaultsValue(infinity));
  EXPECT_EQ(defaults->objectForKey("down"), UserDefaultsValue(-infinity));
  const auto unknown = defaults->objectForKey("unknown");
  ASSERT_TRUE(unknown && std::holds_alternative<double>(*unknown));
  EXPECT_TRUE(std::isnan(std::get<double>(*unknown)));
}

TEST_F(UserDefaultsTest, AnIntegerBeyondTheLargestSignedOneIsRefusedWithItsReason) {
  // 2^64 - 1 and 2^63 are past the largest signed 64-bit value and are refused, each with its own
  // log entry, while 2^63 - 1 still loads.
  morvik::testing::writeFile(domainFile(),
                             R"({"huge": {"int": 18446744073709551615}, "edge": {"int": 9223372036854775808},)"
                             R"( "largest": {"int": 9223372036854775807}})");
  const morvik::testing::OSLogCapture log;

  const auto defaults = UserDefaults::standard();

  EXPECT_EQ(defaults->objectForKey("huge"), std::nullopt);
  EXPECT_EQ(defaults->objectForKey("edge"), std::nullopt);
  EXPECT_EQ(defaults->objectForKey("largest"), UserDefaultsValue(std::numeric_limits<std::int64_t>::max()));
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_NE(log.entries()[0].message.find("9223372036854775808 is beyond the largest 64-bit signed integer"),
            std::string::npos)
      << log.entries()[0].message;
}

// Two objects on one file stand for two processes of the application.
TEST_F(UserDefaultsTest, EachWriterOfASharedDomainChangesOnlyItsOwnKeys) {
  UserDefaults first(domainFile());
  UserDefaults second(domainFile());

  first.set(std::string("first"), "fromFirst");
  second.set(std::string("second"), "fromSecond");
  first.set(std::string("again"), "fromFirst");
  // Removing a key that was never set must leave the other writer's keys alone.
  second.removeObjectForKey("gone");

  EXPECT_EQ(UserDefaults(domainFile()).stringForKey("fromFirst"), "again");
  EXPECT_EQ(UserDefaults(domainFile()).stringForKey("fromSecond"), "second");
  // second set fromSecond before first's last write, so first already holds it without being
  // reopened.
  EXPECT_EQ(first.stringForKey("fromSecond"), "second") << "a write reads the file again";

  second.removeObjectForKey("fromFirst");
  EXPECT_EQ(UserDefaults(domainFile()).stringForKey("fromFirst"), std::nullopt);
  EXPECT_EQ(UserDefaults(domainFile()).stringForKey("fromSecond"), "second");
}

TEST_F(UserDefaultsTest, ProcessesSettingTheirOwnKeysAtOnceLoseNone) {
  // Six processes each set their own key from 1 to 15; a write that dropped another process's key,
  // or put back an older value, would leave some key short of 15.
  constexpr int processes = 6;
  constexpr int setsEach = 15;
  const auto file = domainFile();
  std::vector<std::unique_ptr<morvik::testing::ChildProcess>> children;
  for (int process = 0; process < processes; ++process) {
    children.push_back(std::make_unique<morvik::testing::ChildProcess>([&file, process] {
      UserDefaults defaults(file);
      for (int set = 1; set <= setsEach; ++set) {
        defaults.set(std::int64_t{set}, "process-" + std::to_string(process));
      }
      return 0;
    }));
  }
  for (auto& child : children) {
    ASSERT_EQ(child->wait(), 0);
  }

  const UserDefaults defaults(file);
  for (int process = 0; process < processes; ++process) {
    EXPECT_EQ(defaults.objectForKey("process-" + std::to_string(process)), UserDefaultsValue(std::int64_t{setsEach}))
        << process;
  }
}

// A write stopped before its rename leaves a full copy of the domain behind.
TEST_F(UserDefaultsTest, OpeningTheDomainRemovesCopiesOfInterruptedWrites) {
  UserDefaults::standard()->set(true, "kept");
  // A full copy named as the domain plus a suffix; after the relaunch, opening the domain must
  // delete it and keep the value the domain already held.
  morvik::testing::writeFile(domainFile().string() + ".a1B2c3", R"({"kept": {"bool": true}})");
  TemporaryDevice::relaunch();

  EXPECT_TRUE(UserDefaults::standard()->boolForKey("kept"));

  EXPECT_EQ(filesBesideTheDomain(), std::vector<std::string>{});
}

}  // namespace
}  // namespace platform
