/*
 * Tests how Locale::preferredLanguages derives BCP 47-style tags from the POSIX locale variables,
 * and how an explicit list set in code replaces them. Each parameterised case starts from an
 * overlay that hides LANGUAGE, LC_ALL, LC_MESSAGES and LANG, then layers the case's own values on
 * top. Any variable a case leaves out is therefore absent rather than inherited from the real
 * environment. The fixture restores the previous overlay when it is destroyed. The cases show
 * codeset and modifier suffixes dropped, underscores turned into hyphens, LC_ALL preferred to
 * LANG, and the LANGUAGE list read first with empty entries skipped and repeats removed.
 */
#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/ProcessInfo.h"

namespace platform {
namespace {

struct LanguageEnvironment {
  const char* name;
  ProcessInfo::EnvironmentOverlay variables;
  std::vector<std::string> preferredLanguages;
};

// gtest uses this overload to print a case by its name instead of dumping its bytes.
void PrintTo(const LanguageEnvironment& value, std::ostream* stream) { *stream << value.name; }

class LocaleEnvironmentTest : public ::testing::TestWithParam<LanguageEnvironment> {
protected:
  LocaleEnvironmentTest() {
    // Every variable the test does not give is hidden.
    ProcessInfo::EnvironmentOverlay overlay{
        {"LANGUAGE", std::nullopt}, {"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", std::nullopt}};
    // A case's own values overwrite the hidden entries of the same name.
    for (const auto& [name, value] : GetParam().variables) {
      overlay[name] = value;
    }
    // Saves the overlay that was in force so the destructor can restore it.
    previous_ = ProcessInfo::processInfo().setEnvironmentOverlay(std::move(overlay));
  }
  ~LocaleEnvironmentTest() override { ProcessInfo::processInfo().setEnvironmentOverlay(previous_); }

  ProcessInfo::EnvironmentOverlay previous_;
};

TEST_P(LocaleEnvironmentTest, ReadsThePreferredLanguages) {
  EXPECT_EQ(Locale::preferredLanguages(), GetParam().preferredLanguages);
}

// Nothing set and the POSIX C locale both give "en". A LANG of ru_RU.UTF-8 gives "ru-RU". The
// LANGUAGE list "ru_RU:ru::en" skips its empty entry and is followed by LANG's en-US. A LANG tag
// that LANGUAGE already listed is not repeated.
INSTANTIATE_TEST_SUITE_P(
    Environments, LocaleEnvironmentTest,
    ::testing::Values(LanguageEnvironment{"Nothing", {}, {"en"}},
                      LanguageEnvironment{"PosixLocale", {{"LANG", "C.UTF-8"}}, {"en"}},
                      LanguageEnvironment{"Lang", {{"LANG", "ru_RU.UTF-8"}}, {"ru-RU"}},
                      LanguageEnvironment{"Modifier", {{"LANG", "de_DE@euro"}}, {"de-DE"}},
                      LanguageEnvironment{
                          "LcAllBeforeLang", {{"LC_ALL", "pt_BR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {"pt-BR"}},
                      LanguageEnvironment{"LanguageListFirst",
                                          {{"LANGUAGE", "ru_RU:ru::en"}, {"LANG", "en_US.UTF-8"}},
                                          {"ru-RU", "ru", "en", "en-US"}},
                      LanguageEnvironment{"NoRepeats", {{"LANGUAGE", "en_US"}, {"LANG", "en_US.UTF-8"}}, {"en-US"}}),
    [](const auto& environment) { return std::string(environment.param.name); });

TEST(LocaleTest, ASetListReplacesTheEnvironmentsUntilCleared) {
  const auto fromEnvironment = Locale::preferredLanguages();

  Locale::setPreferredLanguages(std::vector<std::string>{"ru", "en"});
  EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"ru", "en"}));

  // nullopt clears the set list, and preferredLanguages reads the environment again.
  Locale::setPreferredLanguages(std::nullopt);
  EXPECT_EQ(Locale::preferredLanguages(), fromEnvironment);
}

}  // namespace
}  // namespace platform
