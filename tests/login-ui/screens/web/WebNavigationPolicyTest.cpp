/*
 * Tests decideWebNavigation, which maps a URL, the secure-mode flag and the remote config's host
 * whitelist to one of four decisions and logs some of them. The rows show the rules. Any scheme
 * other than lowercase http or https, and any relative URL, is opened outside. Outside secure
 * mode, http and https pages are allowed. In secure mode, http is refused; https is allowed only
 * for a host that exactly matches a listed one, including case, and other hosts, a missing host or
 * a missing list go to the browser. A path ending in lowercase ".pdf" with no query or fragment is
 * allowed even without a list.
 */
#include "login-ui/screens/web/WebNavigationPolicy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/settings/StaticStorage.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using Decision = WebNavigationDecision;

class WebNavigationPolicyTest : public testing::SdkTest {
protected:
  // nullopt stands for a config with no whitelist at all, which is logged as nil and, in secure
  // mode, sends every https page to the browser.
  static RemoteConfig configListing(std::optional<std::vector<std::string>> hosts) {
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.hostsWhiteList = std::move(hosts);
    return config;
  }
};

TEST_F(WebNavigationPolicyTest, DecidesByScheme_SecureMode_ExactHostAndPdfPath) {
  const std::vector<std::string> list = {"id.example"};
  const struct {
    const char* url;
    bool isSecure;
    std::optional<std::vector<std::string>> hosts;
    // The expected decision for one URL under one mode and one whitelist.
    Decision expected;
  } rows[] = {
      {"org.partner.app://callback?code=1", true, list, Decision::openOutside},
      {"org.partner.app://callback?code=1", false, list, Decision::openOutside},
      {"HTTPS://id.example/", true, list, Decision::openOutside},
      {"mailto:someone@id.example", false, std::nullopt, Decision::openOutside},
      {"/relative/page", false, std::nullopt, Decision::openOutside},
      {"https://id.example/authorize", true, list, Decision::allow},
      {"http://id.example:8080/authorize", true, list, Decision::refuse},
      {"http://elsewhere.example/terms.pdf", true, list, Decision::refuse},
      {"http://id.example:8080/authorize", false, list, Decision::allow},
      {"https://login.id.example/authorize", true, list, Decision::openInBrowser},
      {"https://ID.example/authorize", true, list, Decision::openInBrowser},
      {"https://elsewhere.example/page", true, list, Decision::openInBrowser},
      {"https://elsewhere.example/page", false, list, Decision::allow},
      {"https://id.example/authorize", true, std::nullopt, Decision::openInBrowser},
      {"https://id.example/authorize", false, std::nullopt, Decision::allow},
      {"https://elsewhere.example/terms.pdf", true, list, Decision::allow},
      {"https://elsewhere.example/terms.pdf", true, std::nullopt, Decision::allow},
      {"https://elsewhere.example/terms.PDF", true, list, Decision::openInBrowser},
      {"https://elsewhere.example/terms.pdf?x=1", true, list, Decision::openInBrowser},
      {"https://evil.example/login#.pdf", true, list, Decision::openInBrowser},
      {"https://evil.example/login?f=.pdf", true, list, Decision::openInBrowser},
      {"https://evil.example/login?f=x#a/b.pdf", true, list, Decision::openInBrowser},
      {"https:/terms.pdf", true, list, Decision::allow},
      {"https:/no-host", true, list, Decision::openInBrowser},
  };
  // The failure message names the URL and the mode, so a failing row can be found in the table.
  for (const auto& row : rows) {
    EXPECT_EQ(decideWebNavigation(*platform::URL::fromString(row.url), row.isSecure, configListing(row.hosts)),
              row.expected)
        << row.url << (row.isSecure ? " secure" : " not secure");
  }
}

// Only the off-list hosts and the refused clear-text page are logged; the allowed listed page adds
// nothing. The three lines come in call order.
TEST_F(WebNavigationPolicyTest, AHostOffTheListAndARefusedClearTextPageAreLogged) {
  testing::DiagnosticCapture diagnostics;
  decideWebNavigation(*platform::URL::fromString("https://other.example/a"), true, configListing({{"id.example"}}));
  // A URL without a host is logged by its whole string in place of the host, and an absent list as
  // nil.
  decideWebNavigation(*platform::URL::fromString("https:/no-host"), true, configListing(std::nullopt));
  decideWebNavigation(*platform::URL::fromString("https://id.example/a"), true, configListing({{"id.example"}}));
  decideWebNavigation(*platform::URL::fromString("http://id.example/a"), true, configListing({{"id.example"}}));
  EXPECT_EQ(
      diagnostics.texts(),
      (std::vector<std::string>{"🆔🌐❗️ other.example is not included in whiteList: [\"id.example\"]",
                                "🆔🌐❗️ https:/no-host is not included in whiteList: nil",
                                "🆔🌐🔒 The secure web module loads https pages only; refused: http://id.example/a"}));
}

}  // namespace
}  // namespace morvik
