/*
 * Tests URLRequest defaults and its case-insensitive header fields, and how HTTPURLResponse reads
 * its MIME type, its content length and repeated fields.
 */
#include "platform/foundation/urlsession/URLRequest.h"

#include <gtest/gtest.h>

#include "platform/foundation/urlsession/HTTPURLResponse.h"

namespace platform {
namespace {

URLRequest request() { return URLRequest(*URL::fromString("https://id.stand.test/a")); }

// The defaults are a GET, no body, no header fields at all (std::nullopt rather than an empty
// map), a 60-second timeout and the protocol cache policy.
TEST(URLRequestTest, DefaultsAreAGetWithoutFieldsOrBody) {
  URLRequest made = request();
  EXPECT_EQ(made.httpMethod(), "GET");
  EXPECT_EQ(made.httpBody(), std::nullopt);
  EXPECT_EQ(made.allHTTPHeaderFields(), std::nullopt);
  EXPECT_EQ(made.timeoutInterval(), 60);
  EXPECT_EQ(made.cachePolicy(), URLRequestCachePolicy::useProtocolCachePolicy);

  made.setHTTPMethod("POST");
  // Setting std::nullopt brings the method back to the GET default rather than leaving POST in
  // place.
  made.setHTTPMethod(std::nullopt);
  EXPECT_EQ(made.httpMethod(), "GET");
}

TEST(URLRequestTest, HeaderFieldsIgnoreTheCaseOfNames) {
  URLRequest made = request();
  made.setValue("a", "X-Name");
  made.setValue("b", "x-name");  // replaces, keeping the first spelling
  // An empty value still makes a present field, read back as "" and not as std::nullopt.
  made.setValue("", "LogUid");
  // addValue matches the existing field whatever its case and appends with ", ", which gives "b,
  // c".
  made.addValue("c", "X-NAME");
  EXPECT_EQ(made.value("x-NaMe"), "b, c");
  EXPECT_EQ(made.value("LogUid"), "");
  // Fields keep insertion order and the first spelling of each name.
  EXPECT_EQ(made.headerFields().fields(), (HTTPHeaderFields::Fields{{"X-Name", "b, c"}, {"LogUid", ""}}));

  // Setting std::nullopt removes the field, whatever case is used to name it.
  made.setValue(std::nullopt, "x-name");
  EXPECT_EQ(made.value("X-Name"), std::nullopt);

  // setAllHTTPHeaderFields replaces the whole set, and std::nullopt clears it back to no fields.
  made.setAllHTTPHeaderFields(std::map<std::string, std::string>{{"Accept", "application/json"}});
  EXPECT_EQ(made.allHTTPHeaderFields(), (std::map<std::string, std::string>{{"Accept", "application/json"}}));
  made.setAllHTTPHeaderFields(std::nullopt);
  EXPECT_EQ(made.allHTTPHeaderFields(), std::nullopt);
}

TEST(HTTPURLResponseTest, ReadsTypeLengthAndJoinedFields) {
  // The padded, mixed-case Content-Type is expected to give the MIME type "text/html", trimmed,
  // lowercased and without parameters.
  const HTTPURLResponse response(*URL::fromString("https://id.stand.test/a"), 404,
                                 {{"Content-Type", " Text/HTML ; charset=utf-8"},
                                  {"Content-Length", "12"},
                                  {"Set-Cookie", "a=1"},
                                  {"set-cookie", "b=2"}});
  EXPECT_EQ(response.statusCode(), 404);
  EXPECT_EQ(response.mimeType(), "text/html");
  EXPECT_EQ(response.expectedContentLength(), 12);
  EXPECT_EQ(response.value("SET-COOKIE"), "a=1, b=2");
  // Set-Cookie and set-cookie merge into one field, so four pairs give three entries.
  EXPECT_EQ(response.allHeaderFields().size(), 3U);

  // A Content-Length that is not a number gives -1, and a missing Content-Type gives no MIME type.
  const HTTPURLResponse bare(*URL::fromString("https://id.stand.test/a"), 204, {{"Content-Length", "x"}});
  EXPECT_EQ(bare.mimeType(), std::nullopt);
  EXPECT_EQ(bare.expectedContentLength(), -1);
}

}  // namespace
}  // namespace platform
