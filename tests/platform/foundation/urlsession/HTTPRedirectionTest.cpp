/*
 * Tests redirectedRequest, which turns a request, a redirect status and a target URL into the
 * follow-up request, or into std::nullopt when the hop is not followed. Each test walks a table of
 * cases. withBody builds a request that carries a body, a Content-Type, two credential fields and
 * one plain field, so every row can check what was kept, dropped or rewritten. The default
 * follower and RedirectFollower::webPage are compared on the same inputs, and the page follower is
 * expected to take every hop the default one refuses.
 */
#include "platform/foundation/urlsession/HTTPRedirection.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Gives a request with a body, Content-Type, the credential fields Authorization and Cookie, and
// X-Kept, a control field that every followed hop is expected to carry unchanged.
URLRequest withBody(const char* method, const char* url) {
  URLRequest request(*URL::fromString(url));
  request.setHTTPMethod(method);
  request.setHTTPBody(Data::fromString("body"));
  request.setValue("text/plain", "Content-Type");
  request.setValue("Bearer t", "Authorization");
  request.setValue("sid=1", "Cookie");
  request.setValue("1", "X-Kept");
  return request;
}

TEST(HTTPRedirectionTest, MethodAndBodyFollowTheStatus) {
  const URL target = *URL::fromString("https://id.stand.test/next");
  // 301 and 302 turn a POST into a GET, but 302 keeps a PUT. 303 makes a GET of anything but HEAD.
  // 307 and 308 keep both the method and the body.
  const struct {
    const char* method;
    int status;
    const char* expectedMethod;
    bool keepsBody;
  } cases[] = {
      {"POST", 301, "GET", false},   {"POST", 302, "GET", false}, {"PUT", 302, "PUT", true},
      {"POST", 303, "GET", false},   {"HEAD", 303, "HEAD", true}, {"POST", 307, "POST", true},
      {"PATCH", 308, "PATCH", true},
  };
  for (const auto& row : cases) {
    const auto next = redirectedRequest(withBody(row.method, "https://id.stand.test/a"), row.status, target);
    // An ASSERT inside the loop ends the whole test, so the streamed method and status name the
    // row that failed.
    ASSERT_TRUE(next) << row.method << " " << row.status;
    EXPECT_EQ(next->url(), target);
    EXPECT_EQ(next->httpMethod(), row.expectedMethod) << row.method << " " << row.status;
    EXPECT_EQ(next->httpBody().has_value(), row.keepsBody) << row.method << " " << row.status;
    // Content-Type goes with the body: it is expected to be dropped exactly when the body is.
    EXPECT_EQ(next->value("Content-Type").has_value(), row.keepsBody) << row.method << " " << row.status;
    EXPECT_EQ(next->value("X-Kept"), "1");
  }
}

TEST(HTTPRedirectionTest, OtherStatusesAreNotFollowed) {
  const URL target = *URL::fromString("https://id.stand.test/next");
  // These statuses lie in the 3xx range, yet each gives std::nullopt. Only 301, 302, 303, 307 and
  // 308 are shown being followed.
  for (const int status : {300, 304, 305, 306, 399}) {
    EXPECT_EQ(redirectedRequest(withBody("GET", "https://id.stand.test/a"), status, target), std::nullopt) << status;
  }
}

TEST(HTTPRedirectionTest, CredentialsStayWithTheirOrigin) {
  // The origin is scheme, host and port. Host case is ignored and 443 counts as the https default,
  // so ID.STAND.TEST:443 matches id.stand.test. A different subdomain, scheme or port is another
  // origin.
  const struct {
    const char* from;
    const char* to;
    bool sameOrigin;
  } cases[] = {
      {"https://id.stand.test/a", "https://ID.STAND.TEST:443/b", true},
      {"https://id.stand.test/a", "https://cabinet.stand.test/b", false},
      {"http://id.stand.test/a", "https://id.stand.test/b", false},
      {"https://id.stand.test/a", "https://id.stand.test:8443/b", false},
  };
  for (const auto& row : cases) {
    URLRequest request = withBody("GET", row.from);
    // With the body removed, the 307 hop to another origin is followed. The last test shows that a
    // body bound for another origin stops the default follower.
    request.setHTTPBody(std::nullopt);
    const auto next = redirectedRequest(request, 307, *URL::fromString(row.to));
    ASSERT_TRUE(next) << row.to;
    // Authorization and Cookie are dropped when the hop leaves the origin, while X-Kept stays.
    EXPECT_EQ(next->value("Authorization").has_value(), row.sameOrigin) << row.to;
    EXPECT_EQ(next->value("Cookie").has_value(), row.sameOrigin) << row.to;
    EXPECT_EQ(next->value("X-Kept"), "1") << row.to;
  }
}

TEST(HTTPRedirectionTest, NeitherADowngradeNorABodyForAnotherOriginIsFollowedByTheSessionButAPageFollowsBoth) {
  // The default follower refuses an https-to-http hop whatever the case of the scheme, and any hop
  // that would carry a body to another origin. A hop that rewrites the request into a GET leaves
  // the body behind, so it may cross.
  const struct {
    const char* method;
    bool body;
    int status;
    const char* to;
    bool followed;
  } cases[] = {
      {"GET", false, 302, "http://id.stand.test/b", false},
      {"GET", false, 301, "HTTP://cabinet.stand.test/b", false},
      {"POST", true, 303, "http://id.stand.test/b", false},
      {"POST", true, 307, "https://cabinet.stand.test/b", false},
      {"POST", true, 308, "https://id.stand.test:8443/b", false},
      {"PUT", true, 302, "https://cabinet.stand.test/b", false},
      {"GET", true, 307, "https://cabinet.stand.test/b", false},
      // Turned into a GET, the body stays behind: the hop may cross.
      {"POST", true, 302, "https://cabinet.stand.test/b", true},
      {"POST", true, 303, "https://cabinet.stand.test/b", true},
      // Within the origin the body may be repeated.
      {"POST", true, 307, "https://id.stand.test/b", true},
  };
  for (const auto& row : cases) {
    URLRequest request = withBody(row.method, "https://id.stand.test/a");
    if (!row.body) {
      request.setHTTPBody(std::nullopt);
    }
    const URL target = *URL::fromString(row.to);
    EXPECT_EQ(redirectedRequest(request, row.status, target).has_value(), row.followed)
        << row.method << " " << row.status << " " << row.to;
    // The webPage follower is expected to follow every row, including those the default one
    // refuses.
    const auto byPage = redirectedRequest(request, row.status, target, RedirectFollower::webPage);
    ASSERT_TRUE(byPage) << row.method << " " << row.status << " " << row.to;
    EXPECT_EQ(byPage->url(), target);
    // The body survives only if there was one and the method is unchanged. For example, POST with
    // 302 becomes GET, so no body is kept; POST with 307 stays POST, so the body is kept.
    EXPECT_EQ(byPage->httpBody().has_value(), row.body && byPage->httpMethod() == row.method)
        << row.method << " " << row.status << " " << row.to;
  }
}

}  // namespace
}  // namespace platform
