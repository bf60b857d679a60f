/*
 * Tests isHttpUrlString, which accepts text only when it parses as a URL with a lower-case web
 * scheme, and isCustomScheme, which flags every URL whose scheme is not exactly http or https. The
 * scheme words come from the string table, as the override fixture shows.
 */
#include "core/url/URLSchemes.h"

#include <gtest/gtest.h>

#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class URLSchemesTest : public testing::SdkTest {};

// Case matters: "HTTPS" and "Https" fail. So do a scheme that only starts with "https", a single
// slash after the colon, a space in the host and empty text.
TEST_F(URLSchemesTest, HttpUrlStringNeedsALowerCaseWebSchemeAndAUrl) {
  const struct {
    const char* text;
    bool isHttp;
  } rows[] = {
      {"https://id.example/authorize", true},
      {"http://id.example", true},
      {"HTTPS://id.example", false},
      {"Https://id.example", false},
      {"ftp://id.example", false},
      {"vornidexternallogin://morvikbankid", false},
      {"httpsx://id.example", false},
      {"https:/id.example", false},
      {"https://id example", false},
      {"", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(isHttpUrlString(row.text), row.isHttp) << row.text;
  }
}

// A relative path has no scheme at all and still counts as custom.
TEST_F(URLSchemesTest, EverySchemeButExactlyHttpOrHttpsIsCustom) {
  const struct {
    const char* text;
    bool isCustom;
  } rows[] = {
      {"https://id.example", false}, {"http://id.example", false},     {"HTTPS://id.example", true},
      {"partner://callback", true},  {"mailto:user@id.example", true}, {"relative/path", true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(isCustomScheme(*platform::URL::fromString(row.text)), row.isCustom) << row.text;
  }
}

class URLSchemesOverriddenTextTest : public testing::SdkTest {
protected:
  URLSchemesOverriddenTextTest() : SdkTest({.localizableOverrides = {{"network.common.https", "web"}}}) {}
};

TEST_F(URLSchemesOverriddenTextTest, SchemeWordsComeFromTheStringTable) {
  EXPECT_TRUE(isHttpUrlString("web://id.example"));
  EXPECT_FALSE(isHttpUrlString("https://id.example"));
  EXPECT_FALSE(isCustomScheme(*platform::URL::fromString("web://id.example")));
}

}  // namespace
}  // namespace morvik
