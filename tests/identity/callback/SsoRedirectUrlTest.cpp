/*
 * Checks how ssoRedirectUrlString pulls a redirect target out of a sign-on link. The query item is
 * matched by name in any letter case, and the first match counts. Its value is percent-decoded
 * once more beyond the query's own decoding, and it comes back without its own query. An absent or
 * empty value, or one that does not form a URL, gives nullopt. redirectOf parses a literal link
 * first, so each case reads as one line.
 */
#include "identity/callback/SsoRedirectUrl.h"

#include <gtest/gtest.h>

#include "core/url/URLQueryHelpers.h"

namespace morvik {
namespace {

// Hands the result of fromString straight on, so a link that fails to parse reaches
// ssoRedirectUrlString as nullopt.
std::optional<std::string> redirectOf(const char* link) {
  return ssoRedirectUrlString(platform::URL::fromString(link));
}

TEST(SsoRedirectUrlTest, FindsTheRedirectWhateverTheCaseOfItsNameAndDropsItsQuery) {
  EXPECT_EQ(redirectOf("https://sso.example/a?morvikIDRedirect=https%3A%2F%2Fpartner.example%2Fhome%3Fx%3D1"),
            "https://partner.example/home");
  // Here the value holds an unescaped ?y=2, which stays part of the item's value; only the
  // redirect's own query is removed.
  EXPECT_EQ(redirectOf("https://sso.example/a?x=1&morvikIdRedirect=partner://app/path?y=2"), "partner://app/path");
  EXPECT_EQ(redirectOf("https://sso.example/a?MORVIKIDREDIRECT=https://partner.example:8443/p"),
            "https://partner.example:8443/p");
}

TEST(SsoRedirectUrlTest, TheFirstMatchingItemCounts) {
  EXPECT_EQ(redirectOf("https://sso.example/a?morvikIDRedirect=https://first.example&morvikidredirect=https://"
                       "second.example"),
            "https://first.example");
  // A first matching item with no value gives nil; the search does not move on to the later match.
  EXPECT_EQ(redirectOf("https://sso.example/a?morvikIDRedirect&morvikIDRedirect=https://second.example"), std::nullopt);
}

TEST(SsoRedirectUrlTest, ValueIsDecodedOnceMoreAfterTheQueryItself) {
  // The item reads "https%3A%2F%2Fpartner.example%2Fhome"; one more level gives the URL.
  EXPECT_EQ(redirectOf("https://sso.example/a?morvikIDRedirect=https%253A%252F%252Fpartner.example%252Fhome"),
            "https://partner.example/home");
}

TEST(SsoRedirectUrlTest, RedirectWithEscapesOfItsOwnSurvivesTheExtraDecoding) {
  // Written by the SDK's own query helper: encoded exactly once.
  const platform::URL link = appendingQueryItem(*platform::URL::fromString("https://sso.example/a?x=1"),
                                                "morvikIdRedirect", "https://partner.example/my%20page?q=1");
  // The expected string keeps the path's %20 through the extra decoding, while the redirect's own
  // ?q=1 is dropped.
  EXPECT_EQ(ssoRedirectUrlString(link), "https://partner.example/my%20page");
}

TEST(SsoRedirectUrlTest, NothingToFindGivesNil) {
  EXPECT_EQ(ssoRedirectUrlString(std::nullopt), std::nullopt);
  EXPECT_EQ(redirectOf("https://sso.example/a"), std::nullopt);
  EXPECT_EQ(redirectOf("https://sso.example/a?other=https://partner.example"), std::nullopt);
  // An empty value counts as nothing found.
  EXPECT_EQ(redirectOf("https://sso.example/a?morvikIDRedirect="), std::nullopt);
  // After decoding, the host holds a space, so no URL forms and the result is nil.
  EXPECT_EQ(redirectOf("https://sso.example/a?morvikIDRedirect=https://partner%20example.com/a%20b"), std::nullopt);
}

// The exact spelling is pinned here, though lookups accept any letter case.
TEST(SsoRedirectUrlTest, KeyIsMorvikIDRedirect) { EXPECT_EQ(ssoRedirectUrlQueryKey(), "morvikIDRedirect"); }

}  // namespace
}  // namespace morvik
