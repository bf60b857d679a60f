/*
 * Pins the base URLs Enviroment builds for each stand: identity and analytics as parsed URLs, the
 * personal cabinet as plain text. The shared instance starts on production, and setStandType
 * switches a local instance, with cloud stands reusing the hosts of their family. A fixture with
 * string-table overrides shows that hosts and the scheme prefix come from localizable strings.
 */
#include "core/stands/Enviroment.h"

#include <gtest/gtest.h>

#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

struct StandAddresses {
  std::string identity;
  std::string analytics;
  std::string cabinet;
};

// Flattens the three addresses to strings so each stand compares as one row. idBaseUrl and
// analyticsBaseUrl are dereferenced, so both must yield a URL for every stand tested.
StandAddresses addressesOf(const Enviroment& enviroment) {
  return {enviroment.idBaseUrl()->absoluteString(), enviroment.analyticsBaseUrl()->absoluteString(),
          enviroment.personalCabinetBaseUrl()};
}

class EnviromentTest : public testing::SdkTest {};

TEST_F(EnviromentTest, ProductionUntilAStandIsChosen) {
  const StandAddresses production = addressesOf(Enviroment::shared());
  EXPECT_EQ(production.identity, "https://id.morvik-prom.example");
  EXPECT_EQ(production.analytics, "https://clickstream.morvik-prom.example");
  EXPECT_EQ(production.cabinet, "https://cabinet.morvik-prom.example");
}

// One instance is reused across rows, so each setStandType must fully replace the previous stand's
// addresses. Only the test stands add port 8097 to analytics.
TEST_F(EnviromentTest, CloudStandsShareTheirFamilysHostsAndTestStandsUsePort8097ForAnalytics) {
  Enviroment enviroment;
  const struct {
    MVKStandType stand;
    const char* identity;
    const char* analytics;
    const char* cabinet;
  } rows[] = {
      {MVKStandType::ift, "https://id.morvik-ift.example", "https://clickstream.morvik-ift.example:8097",
       "https://cabinet.morvik-ift.example"},
      {MVKStandType::iftCloud, "https://id.morvik-ift.example", "https://clickstream.morvik-ift.example:8097",
       "https://cabinet.morvik-ift.example"},
      {MVKStandType::psi, "https://id.morvik-psi.example", "https://clickstream.morvik-psi.example:8097",
       "https://cabinet.morvik-psi.example"},
      {MVKStandType::psiCloud, "https://id.morvik-psi.example", "https://clickstream.morvik-psi.example:8097",
       "https://cabinet.morvik-psi.example"},
  };
  for (const auto& row : rows) {
    enviroment.setStandType(row.stand);
    const StandAddresses addresses = addressesOf(enviroment);
    EXPECT_EQ(addresses.identity, row.identity);
    EXPECT_EQ(addresses.analytics, row.analytics);
    EXPECT_EQ(addresses.cabinet, row.cabinet);
  }
}

// Raw values 0 through 4 map to stands, 0 being prom and 4 psiCloud. Anything outside that range,
// negative included, gives nullopt rather than a clamped stand.
TEST(MVKStandTypeTest, OnlyZeroToFourAreStands) {
  EXPECT_EQ(MVKStandTypeFromRawValue(0), MVKStandType::prom);
  EXPECT_EQ(MVKStandTypeFromRawValue(4), MVKStandType::psiCloud);
  EXPECT_EQ(MVKStandTypeFromRawValue(5), std::nullopt);
  EXPECT_EQ(MVKStandTypeFromRawValue(-1), std::nullopt);
}

class EnviromentOverrideTest : public testing::SdkTest {
protected:
  EnviromentOverrideTest()
      : SdkTest({.localizableOverrides = {{"network.hosts.morvikId-ift-cloud", "id.stand.test"},
                                          {"network.urls.analytics-ift", "collector.stand.test"},
                                          {"network.common.https-value", "https://%@/"}}}) {}
};

// iftCloud takes its identity host from the cloud key but its analytics host from the plain ift
// key, and port 8097 is still added.
TEST_F(EnviromentOverrideTest, ABundleOverridesHostsAndTheSchemePrefix) {
  Enviroment enviroment;
  enviroment.setStandType(MVKStandType::iftCloud);
  EXPECT_EQ(enviroment.idBaseUrl()->absoluteString(), "https://id.stand.test/");
  EXPECT_EQ(enviroment.analyticsBaseUrl()->absoluteString(), "https://collector.stand.test:8097/");
}

}  // namespace
}  // namespace morvik
