/*
 * Tests parseCallback, which reads a callback URL's query against the state and nonce in a
 * StaticStorageService and always returns a response. The fixture stores state-1 and nonce-1, and
 * each parse consumes them, so rows and tests store them again before parsing. A response fails
 * with internal_error when the code is missing or empty, then with invalid_state when the state
 * differs or none is stored; only after both checks pass does a server error ride along. Further
 * tests cover where the nonce comes from, replays, which app token is kept, relative URLs, the log
 * text and string-table error texts.
 */
#include "identity/callback/CallbackParser.h"

#include <gtest/gtest.h>

#include "core/logging/Diagnostics.h"
#include "core/settings/StaticStorageService.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using Text = std::optional<std::string>;

constexpr std::nullopt_t nil = std::nullopt;

// Expected response for one table row; a nullopt field means the response carries no such value.
struct Expected {
  bool isSuccess;
  Text state;
  Text authCode;
  Text error;
};

class CallbackParserTest : public testing::SdkTest {
protected:
  CallbackParserTest() { storeAuthorization("state-1", "nonce-1"); }

  // Either value may be nullopt, which leaves the store without it.
  void storeAuthorization(Text state, Text nonce) {
    store.setState(std::move(state));
    store.setNonce(std::move(nonce));
  }

  // Dereferences the parsed URL, so every literal passed here must parse.
  std::shared_ptr<MVKAuthResponse> parse(const char* url) {
    return parseCallback(*platform::URL::fromString(url), store);
  }

  StaticStorageService store;
};

TEST_F(CallbackParserTest, CallbackTable) {
  const struct {
    Text storedState;
    const char* url;
    Expected expected;
  } rows[] = {
      // A matching state and a code.
      {"state-1", "partner://cb?code=c1&state=state-1", {true, "state-1", "c1", nil}},
      // No code, or an empty one, fails first, whatever else the callback says.
      {"state-1", "partner://cb?state=state-1", {false, "state-1", nil, "internal_error"}},
      {"state-1", "partner://cb?code=&state=state-1", {false, "state-1", "", "internal_error"}},
      {"state-1", "partner://cb?state=state-1&error=access_denied", {false, "state-1", nil, "internal_error"}},
      {"state-1", "partner://cb?state=other&error=access_denied", {false, "other", nil, "internal_error"}},
      {"state-1", "partner://cb", {false, nil, nil, "internal_error"}},
      // A code with a state other than the stored one.
      {"state-1", "partner://cb?code=c1&state=other", {false, "other", "c1", "invalid_state"}},
      {"state-1", "partner://cb?code=c1&state=STATE-1", {false, "STATE-1", "c1", "invalid_state"}},
      {"state-1", "partner://cb?code=c1", {false, nil, "c1", "invalid_state"}},
      // Nothing stored: no authorization was started here, so no code is taken.
      {nil, "partner://cb?code=c1", {false, nil, "c1", "invalid_state"}},
      {nil, "partner://cb?code=c1&state=state-1", {false, "state-1", "c1", "invalid_state"}},
      // An empty stored state counts as none, even against a bare "state=".
      {"", "partner://cb?code=c1&state=", {false, "", "c1", "invalid_state"}},
      {"", "partner://cb?code=c1", {false, nil, "c1", "invalid_state"}},
      // The server's own error rides along once the checks pass.
      {"state-1", "partner://cb?code=c1&state=state-1&error=late", {true, "state-1", "c1", "late"}},
      // A later item replaces an earlier one.
      {"state-1", "partner://cb?state=other&code=c1&state=state-1", {true, "state-1", "c1", nil}},
      {"state-1", "partner://cb?state=state-1&code=c1&state=other", {false, "other", "c1", "invalid_state"}},
      // An item without "=" is skipped, also after a valued one.
      {"state-1", "partner://cb?code&state=state-1", {false, "state-1", nil, "internal_error"}},
      {"state-1", "partner://cb?code=c1&code&state=state-1", {true, "state-1", "c1", nil}},
      // Names are exact; values are decoded once.
      {"state-1", "partner://cb?CODE=c1&state=state-1", {false, "state-1", nil, "internal_error"}},
      {"s 1+", "partner://cb?code=a%2Bb+c&state=s%201%2B", {true, "s 1+", "a+b+c", nil}},
  };
  // Stored again for every row because the previous parse cleared the store.
  for (const auto& row : rows) {
    storeAuthorization(row.storedState, "nonce-1");
    const std::shared_ptr<MVKAuthResponse> response = parse(row.url);

    ASSERT_NE(response, nullptr) << row.url;
    EXPECT_EQ(response->isSuccess(), row.expected.isSuccess) << row.url;
    EXPECT_EQ(response->state(), row.expected.state) << row.url;
    EXPECT_EQ(response->authCode(), row.expected.authCode) << row.url;
    EXPECT_EQ(response->error(), row.expected.error) << row.url;
    // Whatever the row, the nonce is the stored one.
    EXPECT_EQ(response->nonce(), "nonce-1") << row.url;
  }
}

TEST_F(CallbackParserTest, NonceIsTheStoredOneNeverTheCallbacks) {
  EXPECT_EQ(parse("partner://cb?code=c1&state=state-1&nonce=forged")->nonce(), "nonce-1");

  storeAuthorization("state-1", nil);
  // With no stored nonce the response's nonce is empty, and still not the forged one.
  EXPECT_EQ(parse("partner://cb?code=c1&state=state-1&nonce=forged")->nonce(), "");
}

TEST_F(CallbackParserTest, StateAndNonceAreClearedOnceRead) {
  const auto first = parse("partner://cb?code=c1&state=state-1");
  EXPECT_EQ(store.state(), nil);
  EXPECT_EQ(store.nonce(), nil);

  // The same callback again is a replay.
  const auto replay = parse("partner://cb?code=c1&state=state-1");
  EXPECT_TRUE(first->isSuccess());
  EXPECT_FALSE(replay->isSuccess());
  // The replay finds an empty store and fails as invalid_state.
  EXPECT_EQ(replay->error(), "invalid_state");
}

TEST_F(CallbackParserTest, FailedCallbackAlsoEndsTheAuthorization) {
  parse("partner://cb?error=access_denied");
  EXPECT_EQ(store.state(), nil);
  EXPECT_EQ(store.nonce(), nil);
}

TEST_F(CallbackParserTest, AppTokenIsReportedButKeptOnlyFromASuccessfulCallback) {
  const auto success = parse("partner://cb?code=c1&state=state-1&app_token=t1");
  // The first parse cleared the store, so the values are stored again for the forged case.
  storeAuthorization("state-1", "nonce-1");
  const auto forged = parse("partner://cb?code=c1&state=forged&app_token=t2");

  EXPECT_EQ(success->appToken(), "t1");
  EXPECT_EQ(appTokenToSave(*success), "t1");
  EXPECT_EQ(forged->appToken(), "t2");
  EXPECT_EQ(appTokenToSave(*forged), nil);
  // The store is empty again after the forged parse, so this callback fails and there is nothing
  // to keep.
  EXPECT_EQ(appTokenToSave(*parse("partner://cb?code=c1")), nil);
}

TEST_F(CallbackParserTest, RelativeCallbackIsReadAgainstItsBase) {
  const auto base = platform::URL::fromString("https://partner.example/auth/?code=base");
  // Resolved against the base, the relative reference's own query replaces the base's code=base.
  const auto url = platform::URL::fromString("done?code=c1&state=state-1", base);
  const auto response = parseCallback(*url, store);
  EXPECT_TRUE(response->isSuccess());
  EXPECT_EQ(response->authCode(), "c1");
}

TEST_F(CallbackParserTest, LogsTheDeepLink) {
  std::vector<std::string> texts;
  setDiagnosticSink([&](std::string_view text) { texts.emplace_back(text); });
  parse("partner://cb?code=c1&state=state-1");
  setDiagnosticSink({});

  // The log entry is framed above and below by a line of 64 dashes.
  const std::string frame(64, '-');
  EXPECT_EQ(texts, std::vector<std::string>{
                       frame +
                       "\n🆔🔗✅ Deeplink handled"
                       "\n\tURL: partner://cb?code=c1&state=state-1"
                       "\n\tQueryItems: [\"code\": Optional(\"c1\"), \"state\": Optional(\"state-1\")]\n" +
                       frame});
}

class CallbackParserOverriddenTextTest : public testing::SdkTest {
protected:
  // Overrides both error texts in the string table, so the parser's errors show the overridden
  // values.
  CallbackParserOverriddenTextTest()
      : SdkTest({.localizableOverrides = {{"errors.auth-manager.invalid-state", "state_mismatch"},
                                          {"errors.auth-manager.internal-error", "no_code"}}}) {}
};

TEST_F(CallbackParserOverriddenTextTest, ErrorTextsComeFromTheStringTable) {
  StaticStorageService store;
  store.setState("state-1");
  EXPECT_EQ(parseCallback(*platform::URL::fromString("partner://cb?code=c1&state=x"), store)->error(),
            "state_mismatch");
  // A state but no code gives the missing-code text, because the code check comes first.
  EXPECT_EQ(parseCallback(*platform::URL::fromString("partner://cb?state=x"), store)->error(), "no_code");
}

}  // namespace
}  // namespace morvik
