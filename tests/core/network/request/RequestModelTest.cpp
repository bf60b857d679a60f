/*
 * Checks how request models become URL requests: UrlBuilder joins a base and a path,
 * makeURLRequest fills method, cache policy, timeout, headers and body from a model, and
 * defaultHeaders and linkBaseUrl supply header values and checked link bases. ConfiguredRequest
 * lets each test set only the members it cares about while the rest fall back to the protocol's
 * defaults. The tests that change the shared stand environment or the stored log id put them back
 * before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/network/request/RequestModelProtocol.h"
#include "core/network/request/UrlBuilder.h"
#include "core/settings/StaticStorageService.h"
#include "core/stands/Enviroment.h"
#include "platform/swift/String.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

// A model whose every member a test sets.
class ConfiguredRequest final : public RequestModelProtocol {
public:
  // Two levels of optional: left empty, the protocol default is used; holding an empty inner
  // value, the model reports no base at all.
  std::optional<std::optional<platform::URL>> base;
  std::string requestPath;
  HTTPMethod verb = HTTPMethod::get;
  // Same two levels as base: outer empty means the protocol's headers, inner empty means the model
  // gives none.
  std::optional<std::optional<HTTPHeaders>> fields;
  std::optional<HTTPBody> content;

  std::optional<platform::URL> baseUrl() const override { return base ? *base : RequestModelProtocol::baseUrl(); }
  std::string path() const override { return requestPath; }
  HTTPMethod method() const override { return verb; }
  std::optional<HTTPHeaders> headers() const override { return fields ? *fields : RequestModelProtocol::headers(); }
  std::optional<HTTPBody> body() const override { return content; }
};

// Dereferences the parse result unchecked, so it is only fed literal URLs that parse.
platform::URL url(const char* text) { return *platform::URL::fromString(text); }

class RequestModelTest : public testing::SdkTest {};

TEST_F(RequestModelTest, PathsJoinTheBaseWithExactlyOneSlashAndAnEmptyPathLeavesItAlone) {
  const struct {
    const char* base;
    const char* path;
    const char* expected;
  } rows[] = {
      {"https://id.example", "session/update", "https://id.example/session/update"},
      {"https://id.example", "/token-exchange", "https://id.example/token-exchange"},
      {"https://id.example/", "/token-exchange", "https://id.example/token-exchange"},
      {"https://id.example:8097", "/metrics/inner-partners/morvik-id",
       "https://id.example:8097/metrics/inner-partners/morvik-id"},
      {"https://cdn.example/avatar.png?size=2", "", "https://cdn.example/avatar.png?size=2"},
      {"https://id.example", "", "https://id.example"},
      {"https://user@[::1]:8443/a%20b?q=%2F#top", "", "https://user@[::1]:8443/a%20b?q=%2F#top"},
      {"https://id.example/a%2Fb", "c d", "https://id.example/a%2Fb/c%20d"},
  };
  // A base ending in a slash plus a path starting with one, as in id.example/ plus
  // /token-exchange, still gives one slash; an empty path returns the base untouched, with port,
  // query, fragment and escapes kept, and a space in a path becomes %20.
  for (const auto& row : rows) {
    UrlBuilder builder(url(row.base));
    builder.setPath(row.path);
    EXPECT_EQ(builder.build().absoluteString(), row.expected) << row.base << " + " << row.path;
  }
}

TEST_F(RequestModelTest, TheDefaultModelGoesToTheStandsIdentityServerWithTheContentTypeOnly) {
  Enviroment::shared().setStandType(MVKStandType::psi);
  ConfiguredRequest model;
  model.requestPath = "mobile/config.json";

  const auto request = makeURLRequest(model);
  // Restored before any assertion, since a failing ASSERT returns early and would leave the shared
  // environment on psi for later tests.
  Enviroment::shared().setStandType(MVKStandType::prom);

  ASSERT_TRUE(request);
  EXPECT_EQ(request->url().absoluteString(), "https://id.morvik-psi.example/mobile/config.json");
  EXPECT_EQ(request->httpMethod(), "GET");
  EXPECT_EQ(request->cachePolicy(), platform::URLRequestCachePolicy::reloadIgnoringLocalCacheData);
  // A model that sets nothing gets a three-second timeout and, below, only Content-Type, not the
  // fuller defaultHeaders set.
  EXPECT_EQ(request->timeoutInterval(), 3.0);
  EXPECT_EQ(request->allHTTPHeaderFields(), (HTTPHeaders{{"Content-Type", "application/json"}}));
  EXPECT_EQ(request->httpBody(), std::nullopt);
}

TEST_F(RequestModelTest, AModelWithoutABaseGivesNoRequest) {
  ConfiguredRequest model;
  // Engages only the outer optional, so baseUrl returns nothing and makeURLRequest gives no
  // request.
  model.base = std::optional<platform::URL>();
  EXPECT_EQ(makeURLRequest(model), std::nullopt);
}

TEST_F(RequestModelTest, NilOrEmptyHeadersLeaveTheRequestWithoutFieldsOfItsOwn) {
  // An absent map and an empty one both end with no header fields; the result is dereferenced
  // because the default base yields a request here.
  for (const std::optional<HTTPHeaders>& fields :
       {std::optional<HTTPHeaders>(), std::optional<HTTPHeaders>(HTTPHeaders{})}) {
    ConfiguredRequest model;
    model.fields = fields;
    EXPECT_EQ(makeURLRequest(model)->allHTTPHeaderFields(), std::nullopt);
  }
}

TEST_F(RequestModelTest, BodiesAreSentAsGivenOrWrittenAsJsonWithPlainSlashes) {
  ConfiguredRequest bytes;
  bytes.verb = HTTPMethod::post;
  // Raw bytes go out unchanged, the escaped slash included.
  bytes.content = HTTPBody::data(platform::Data::fromString("{\"a\":\"\\/\"}"));
  const auto sentAsGiven = makeURLRequest(bytes);
  EXPECT_EQ(sentAsGiven->httpMethod(), "POST");
  EXPECT_EQ(sentAsGiven->httpBody(), platform::Data::fromString("{\"a\":\"\\/\"}"));

  ConfiguredRequest parameters;
  parameters.content = HTTPBody::parameters({{"url", "https://partner.example/widgets/1"}});
  // Parameters are written as JSON whose slashes stay unescaped.
  EXPECT_EQ(makeURLRequest(parameters)->httpBody(),
            platform::Data::fromString(R"({"url":"https://partner.example/widgets/1"})"));

  ConfiguredRequest unwritable;
  // Infinity has no JSON form, so the body is dropped while the request itself is still made.
  unwritable.content = HTTPBody::parameters({{"ratio", std::numeric_limits<double>::infinity()}});
  EXPECT_EQ(makeURLRequest(unwritable)->httpBody(), std::nullopt);
}

TEST_F(RequestModelTest, DefaultHeadersCarryTheLogUidAndAFreshRequestIdEachTime) {
  const HTTPHeaders withoutLogUid = RequestModelProtocol::defaultHeaders();
  // Before any log id is stored the header is present with an empty value, not missing.
  EXPECT_EQ(withoutLogUid.at("LogUid"), "");

  // A fresh service instance sees the id, so the stored value outlives the instance that set it;
  // it comes back lowercased.
  StaticStorageService().setLogUid("0A1B2C");
  const HTTPHeaders first = RequestModelProtocol::defaultHeaders();
  const HTTPHeaders second = RequestModelProtocol::defaultHeaders();

  EXPECT_EQ(first.size(), 4U);
  EXPECT_EQ(first.at("LogUid"), "0a1b2c");
  EXPECT_EQ(second.at("LogUid"), "0a1b2c");
  EXPECT_EQ(first.at("accept"), "application/json");
  EXPECT_EQ(first.at("Content-Type"), "application/json");
  // Each call makes a new request id, 36 characters long and in upper case.
  EXPECT_NE(first.at("RqUID"), second.at("RqUID"));
  EXPECT_EQ(first.at("RqUID").size(), 36U);
  EXPECT_EQ(first.at("RqUID"), platform::uppercased(first.at("RqUID")));
  // Clears the stored id so later tests start without one.
  StaticStorageService().setLogUid(std::nullopt);
}

TEST_F(RequestModelTest, OnlyAbsoluteHttpsAddressesServeAsLinks) {
  const struct {
    std::optional<std::string> link;
    bool serves;
  } rows[] = {
      {"https://partner.example/profile", true},
      {"HTTPS://partner.example", true},
      {"http://partner.example/profile", false},
      {"HTTP://partner.example", false},
      {std::nullopt, false},
      {"", false},
      {"not a link", false},
      {"partner.example/profile", false},
      {"/profile", false},
      {"ftp://partner.example/file", false},
      {"https:///nohost", false},
  };
  // Only https with a host passes, in either scheme case; http, ftp, relative paths, bare text,
  // empty text, no value and a missing host all give nothing.
  for (const auto& row : rows) {
    EXPECT_EQ(linkBaseUrl(row.link).has_value(), row.serves) << row.link.value_or("(none)");
  }
}

TEST(HTTPMethodTest, RawValuesMatchExactly) {
  // Matching is case-sensitive, and HEAD maps to no method.
  EXPECT_EQ(HTTPMethodFromRawValue("GET"), HTTPMethod::get);
  EXPECT_EQ(HTTPMethodFromRawValue("DELETE"), HTTPMethod::delete_);
  EXPECT_EQ(HTTPMethodFromRawValue("get"), std::nullopt);
  EXPECT_EQ(HTTPMethodFromRawValue("HEAD"), std::nullopt);
  EXPECT_EQ(rawValue(HTTPMethod::patch), "PATCH");
}

}  // namespace
}  // namespace morvik
