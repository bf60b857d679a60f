/*
 * Checks the authorization URLs that AuthURLGenerator builds from a request and the store's client
 * id. makeAuthUrl keeps the base's scheme, host, port and path and appends the request items. A
 * lowercase https base also gets response_type=code and loses its own query; a deep link or a
 * capitalised scheme gets neither. makeSoleLoginUrl always asks for a code and adds the app
 * redirect and authApp when told an app is present. Most checks compare itemsOf maps, which ignore
 * order, while the encoding and logging tests read the raw query.
 */
#include "identity/authorization/AuthURLGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/logging/Diagnostics.h"
#include "core/settings/StaticStorageService.h"
#include "platform/foundation/url/URLComponents.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using Items = std::map<std::string, std::string>;

// Custom-scheme base, which gets the request items but no response_type.
constexpr const char* kDeepLinkBase = "vornidexternallogin://morvikbankid";
// Web base with a port and a path, both of which must survive.
constexpr const char* kWebBase = "https://id.morvik-ift.example:4456/DravoFront/oidc/authorize.do";

// The URL's query items by name; a repeated or valueless item fails the test.
Items itemsOf(const platform::URL& url) {
  const std::vector<platform::URLQueryItem> queryItems =
      platform::URLComponents::fromURL(url, false).queryItems().value_or(std::vector<platform::URLQueryItem>{});
  Items items;
  for (const platform::URLQueryItem& item : queryItems) {
    EXPECT_TRUE(item.value.has_value()) << item.name;
    // The map ignores item order, so these tests check which items appear, not where they appear.
    EXPECT_TRUE(items.emplace(item.name, item.value.value_or("")).second) << "repeated " << item.name;
  }
  return items;
}

class AuthURLGeneratorTest : public testing::SdkTest {
protected:
  // Every test starts with client id "partner-client", which lands in client_id.
  AuthURLGeneratorTest() { store->setClientId("partner-client"); }

  // The single sign-on base is always nullopt; the scope holds a space, which the logging test
  // shows encoded as %20.
  std::shared_ptr<MVKAuthRequest> request(std::optional<std::string> codeChallenge,
                                          std::optional<std::string> codeChallengeMethod,
                                          std::optional<std::string> loginHint) const {
    return platform::make<MVKAuthRequest>("openid mapp_sso", "state-1", "nonce-1", "partner://callback", std::nullopt,
                                          std::move(codeChallenge), std::move(codeChallengeMethod),
                                          std::move(loginHint));
  }

  std::shared_ptr<MVKAuthRequest> fullRequest() const { return request("challenge-1", "S256", "user@partner"); }

  AuthURLGenerator generator(std::shared_ptr<MVKAuthRequest> request) const {
    return AuthURLGenerator(std::move(request), store);
  }

  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();

  // Items for fullRequest(); response_type is absent because it depends on the base.
  const Items requestItems = {
      {"state", "state-1"},
      {"nonce", "nonce-1"},
      {"scope", "openid mapp_sso"},
      {"client_id", "partner-client"},
      {"redirect_uri", "partner://callback"},
      {"code_challenge", "challenge-1"},
      {"code_challenge_method", "S256"},
      {"login_hint", "user@partner"},
  };
};

TEST_F(AuthURLGeneratorTest, DeepLinkCarriesTheRequestItemsWithoutResponseType) {
  const std::optional<platform::URL> url = generator(fullRequest()).makeAuthUrl(kDeepLinkBase);

  ASSERT_TRUE(url);
  EXPECT_TRUE(url->absoluteString().starts_with(std::string(kDeepLinkBase) + "?"));
  EXPECT_EQ(itemsOf(*url), requestItems);
}

TEST_F(AuthURLGeneratorTest, WebPageAlsoAsksForACodeAndLosesTheBasesOwnQuery) {
  // The base's own query, including a stale state, must be replaced; itemsOf would flag a second
  // state.
  const std::optional<platform::URL> url =
      generator(fullRequest()).makeAuthUrl(std::string(kWebBase) + "?stale=1&state=old");

  Items expected = requestItems;
  expected["response_type"] = "code";
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme(), "https");
  EXPECT_EQ(url->host(), "id.morvik-ift.example");
  EXPECT_EQ(url->port(), 4456);
  EXPECT_EQ(url->path(), "/DravoFront/oidc/authorize.do");
  EXPECT_EQ(itemsOf(*url), expected);
}

TEST_F(AuthURLGeneratorTest, SchemeInCapitalsIsNotAWebPage) {
  // Only the lowercase scheme counts as web, so "HTTPS" gets no response_type.
  const std::optional<platform::URL> url = generator(fullRequest()).makeAuthUrl("HTTPS://id.example/authorize");
  ASSERT_TRUE(url);
  EXPECT_FALSE(itemsOf(*url).contains("response_type"));
}

TEST_F(AuthURLGeneratorTest, PkceItemsOnlyWhenChallengeAndMethodAreBothGiven) {
  // Empty strings count as missing, so PKCE items appear only in the first row, where both values
  // are non-empty.
  const struct {
    std::optional<std::string> challenge;
    std::optional<std::string> method;
    bool hasPkceItems;
  } rows[] = {
      {"challenge-1", "S256", true}, {"challenge-1", std::nullopt, false},
      {"challenge-1", "", false},    {std::nullopt, "S256", false},
      {"", "S256", false},           {"", "", false},
  };
  for (const auto& row : rows) {
    const Items items = itemsOf(*generator(request(row.challenge, row.method, std::nullopt)).makeAuthUrl(kWebBase));
    EXPECT_EQ(items.contains("code_challenge"), row.hasPkceItems)
        << row.challenge.value_or("nil") << " / " << row.method.value_or("nil");
    EXPECT_EQ(items.contains("code_challenge_method"), row.hasPkceItems);
  }
}

TEST_F(AuthURLGeneratorTest, MissingOrEmptyLoginHintIsLeftOut) {
  EXPECT_FALSE(itemsOf(*generator(request("c", "S256", std::nullopt)).makeAuthUrl(kWebBase)).contains("login_hint"));
  // An empty hint is dropped like a missing one, unlike the five base items in the empty-request
  // test, which are kept.
  EXPECT_FALSE(itemsOf(*generator(request("c", "S256", "")).makeAuthUrl(kWebBase)).contains("login_hint"));
}

TEST_F(AuthURLGeneratorTest, PlusIsEncodedSoServersDoNotReadASpace) {
  // A state containing +, / and =, and a phone-style hint containing + and spaces.
  const auto plusRequest = platform::make<MVKAuthRequest>("openid", "a+b/c==", "n", "partner://callback", std::nullopt,
                                                          "c", "S256", "+7 900 000-00-00");
  const platform::URL url = *generator(plusRequest).makeAuthUrl(kWebBase);

  const std::string query = url.query().value();
  // + is sent as %2B and a space as %20, so no literal + remains to be read as a space; = becomes
  // %3D while / stays as is.
  EXPECT_NE(query.find("login_hint=%2B7%20900%20000-00-00"), std::string::npos) << query;
  EXPECT_NE(query.find("state=a%2Bb/c%3D%3D"), std::string::npos) << query;
  EXPECT_EQ(query.find('+'), std::string::npos) << query;
  EXPECT_EQ(itemsOf(url).at("login_hint"), "+7 900 000-00-00");
  EXPECT_EQ(itemsOf(url).at("state"), "a+b/c==");
}

TEST_F(AuthURLGeneratorTest, EmptyValuesAreKeptAndClientIdIsEmptyWithoutOne) {
  store->setClientId(std::nullopt);
  // A default request gives the five base items with empty values; PKCE and login_hint vanish
  // because they are empty.
  const Items items = itemsOf(*generator(platform::make<MVKAuthRequest>()).makeAuthUrl(kDeepLinkBase));
  EXPECT_EQ(items, (Items{{"state", ""}, {"nonce", ""}, {"scope", ""}, {"client_id", ""}, {"redirect_uri", ""}}));
}

TEST_F(AuthURLGeneratorTest, ClientIdIsReadWhenTheUrlIsMade) {
  // A client id set after construction still appears, because it is read from the store on each
  // call.
  const AuthURLGenerator urls = generator(fullRequest());
  store->setClientId("client-set-later");
  EXPECT_EQ(itemsOf(*urls.makeAuthUrl(kWebBase)).at("client_id"), "client-set-later");
}

TEST_F(AuthURLGeneratorTest, BaseThatIsNotAUrlGivesNoUrl) {
  // The space in the host stops both makers from forming a URL.
  EXPECT_EQ(generator(fullRequest()).makeAuthUrl("https://id example/authorize"), std::nullopt);
  EXPECT_EQ(generator(fullRequest()).makeSoleLoginUrl("https://id example", "partner://svc", true), std::nullopt);
}

TEST_F(AuthURLGeneratorTest, SoleLoginAlwaysAsksForACodeAndNamesTheAppOnlyWhenOneIsPresent) {
  Items withoutApp = requestItems;
  withoutApp["response_type"] = "code";
  Items withApp = withoutApp;
  withApp["app_redirect_uri"] = "https://partner.example/svc?x=1";
  withApp["authApp"] = "vorn";

  // The last argument says whether an app is present: false gives response_type only, and true
  // adds app_redirect_uri with its own query intact plus authApp = vorn.
  EXPECT_EQ(
      itemsOf(*generator(fullRequest()).makeSoleLoginUrl(kDeepLinkBase, "https://partner.example/svc?x=1", false)),
      withoutApp);
  EXPECT_EQ(itemsOf(*generator(fullRequest()).makeSoleLoginUrl(kWebBase, "https://partner.example/svc?x=1", true)),
            withApp);
}

// With no PKCE items or hint, one log text holds the base with the first item, then one item per
// line, with the scope still encoded.
TEST_F(AuthURLGeneratorTest, LogsTheFormedRequestOneItemALine) {
  std::vector<std::string> texts;
  setDiagnosticSink([&](std::string_view text) { texts.emplace_back(text); });
  const auto url = generator(request(std::nullopt, std::nullopt, std::nullopt)).makeAuthUrl(kDeepLinkBase);
  setDiagnosticSink({});

  ASSERT_EQ(texts.size(), 1U);
  EXPECT_EQ(texts[0],
            "🆔🏗️❔ Сформирован запрос: "
            "vornidexternallogin://morvikbankid?client_id=partner-client\n"
            "nonce=nonce-1\nredirect_uri=partner://callback\nscope=openid%20mapp_sso\nstate=state-1");
}

}  // namespace
}  // namespace morvik
