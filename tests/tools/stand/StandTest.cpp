/*
 * Runs the stand program as a child process and checks it end to end over HTTPS. Each test gets a
 * fresh temporary state folder. startStand reads the listener and certificate lines the program
 * prints up to "ready", then maps each announced host name to its loopback port in one client that
 * trusts only the stand's ca.pem. Tests then drive the identity, cabinet, partner and collector
 * listeners and check status codes, JSON bodies and the httpCode each error body carries. Other
 * tests run the program directly with bad arguments, signals, a provider-certificate request or a
 * damaged authority, and check exit codes, output and the files left in the state folder.
 */
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cabinet/model/PersonalCabinetModel.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/json/JSONDecoder.h"
#include "platform/uikit/image/UIImage.h"
#include "tests/cabinet/model/CabinetRoundTrip.h"
#include "tests/support/SpawnedProgram.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"
#include "tools/https-fixtures/HttpsFixtureServer.h"
#include "tools/scripted-user/FormHttpClient.h"

namespace morvik {
namespace {

using nlohmann::json;
using scripted::FormHttpClient;
using scripted::HttpResponse;
using testing::SpawnedProgram;

// Passed as --oidc-url whenever a test gives none; the configuration test expects it echoed back
// unchanged, and no test requests it.
constexpr const char* kProviderPage = "https://127.0.0.1:9/DravoFront/oidc/zuderuzuro_id/authorize.do";

// One announced listener: the stand host name it serves and the loopback port parsed from its
// announced address.
struct Listener {
  std::string host;
  std::uint16_t port = 0;
};

// The stand as its user meets it: the program started with a fresh state
// folder, its announced listeners, and a client that trusts only the stand's
// authority and reaches the stand's host names on loopback.
class StandTest : public ::testing::Test {
protected:
  // A folder per test keeps one test's authority files from being reused by the next.
  void SetUp() override { stateFolder = testing::makeTemporaryDirectory("morvik-stand-test-"); }

  void TearDown() override {
    // The program is released before its state folder is removed beneath it.
    stand.reset();
    std::filesystem::remove_all(stateFolder);
  }

  // Starts the stand and reads what it announces, up to "ready".
  void startStand(std::vector<std::string> arguments = {}) {
    // Drops any earlier run, so a test can start the stand twice on the same state folder;
    // listeners of the new run overwrite those of the old by name.
    stand.reset();
    // The state folder is always appended, so the caller's arguments cannot point the stand
    // elsewhere.
    arguments.insert(arguments.end(), {"--state", stateFolder.string()});
    // The default provider page is added only when the caller gave none.
    if (std::ranges::find(arguments, "--oidc-url") == arguments.end()) {
      arguments.insert(arguments.end(), {"--oidc-url", kProviderPage});
    }
    auto started = SpawnedProgram::start(MORVIK_STAND_PROGRAM, arguments);
    // A fatal assertion here only leaves this helper, which is why every caller wraps startStand
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(started) << started.error();
    stand = std::move(started).value();
    // An empty line from a stopped program never equals "ready", so the loop reaches the assertion
    // below instead of spinning.
    for (auto line = stand->readLine(); line != "ready"; line = stand->readLine()) {
      ASSERT_TRUE(line) << "the stand stopped before it was ready; its messages are above";
      std::istringstream words(*line);
      std::string name;
      std::string address;
      Listener listener;
      words >> name >> address >> listener.host;
      if (name == "certificate") {
        certificateFile = address;
        continue;
      }
      const std::string prefix = "https://127.0.0.1:";
      ASSERT_TRUE(address.starts_with(prefix)) << *line;
      // With the address above, the prefix is 18 characters, so the text after it is "8443" and
      // the port becomes 8443.
      listener.port = static_cast<std::uint16_t>(std::stoi(address.substr(prefix.size())));
      listeners[name] = listener;
      client.mapToLoopback(listener.host, listener.port);
    }
    // Trust is set only after "ready", once the stand has written its authority to the state
    // folder.
    client.trustOnly(stateFolder / "ca.pem");
  }

  // Builds URLs on the host name, not the IP, so they go through the loopback mapping; at() throws
  // for a listener the stand did not announce.
  std::string url(const std::string& listenerName, const std::string& path) {
    const Listener& listener = listeners.at(listenerName);
    return "https://" + listener.host + ":" + std::to_string(listener.port) + path;
  }

  HttpResponse send(const std::string& method, const std::string& listenerName, const std::string& path,
                    const std::string& body = "", const std::vector<std::string>& headers = {}) {
    // A transport failure is recorded as a non-fatal failure, and an empty default response is
    // returned so the test can go on to its other checks.
    auto response = client.sendJSON(method, url(listenerName, path), body, headers);
    EXPECT_TRUE(response) << response.error();
    return response ? response.value() : HttpResponse{};
  }

  // Parses without exceptions: a body that is not JSON yields a discarded value rather than
  // aborting the test.
  static json parsed(const HttpResponse& response) { return json::parse(response.body, nullptr, false); }

  // Fresh per test and removed in TearDown.
  std::filesystem::path stateFolder;
  std::unique_ptr<SpawnedProgram> stand;
  // Keyed by the first word of each announced line, e.g. "identity" or "partner".
  std::map<std::string, Listener> listeners;
  // Set from the "certificate" line; the first test expects it to be ca.der in the state folder.
  std::filesystem::path certificateFile;
  // Kept across restarts of the stand in one test; startStand remaps hosts and resets its trust
  // each time.
  FormHttpClient client;
};

// Only the identity host is overridden; the other listeners keep their default stand host names.
TEST_F(StandTest, AnnouncesItsListenersUnderTheStandHostNames) {
  ASSERT_NO_FATAL_FAILURE(startStand({"--identity-host", "id.other.test"}));

  EXPECT_EQ(listeners.at("identity").host, "id.other.test");
  EXPECT_EQ(listeners.at("cabinet").host, "cabinet.stand.test");
  EXPECT_EQ(listeners.at("collector").host, "collector.stand.test");
  EXPECT_EQ(listeners.at("partner").host, "partner.stand.test");
  EXPECT_EQ(certificateFile, stateFolder / "ca.der");
  // The certificate names the host given on the command line.
  EXPECT_EQ(send("GET", "identity", "/mobile/config.json").statusCode, 200);
}

TEST_F(StandTest, ConfigurationPointsTheClientAtTheProviderPage) {
  // The mixed-case client id checks that the maps below are keyed by its lower-cased form.
  ASSERT_NO_FATAL_FAILURE(startStand({"--client-id", "Partner-Demo"}));

  const HttpResponse response = send("GET", "identity", "/mobile/config.json");

  ASSERT_EQ(response.statusCode, 200);
  const json configuration = parsed(response);
  ASSERT_TRUE(configuration.is_object()) << response.body;
  EXPECT_EQ(configuration["morvikIDOidcWebUrl"], kProviderPage);
  // The SDK looks the client maps up by the lower-cased client id.
  EXPECT_EQ(configuration["oidcUrlMap"], json({{"partner-demo", kProviderPage}}));
  // The update time is a string, both per client and globally.
  EXPECT_EQ(configuration["updateTimeAppTokenMap"], json({{"partner-demo", "1"}}));
  EXPECT_EQ(configuration["updateTimeAppToken"], "1");
  const json& toggles = configuration["toggles"];
  for (const char* toggle : {"morvikIDWebViewEnabled", "morvikIDOIDC2AppEnabled", "morvikIDSessionIdEnabled",
                             "morvikIDAppTokenEnabled", "app2appDialogEnabled"}) {
    // Each toggle must be present and boolean, but only the two checked next must be true.
    EXPECT_TRUE(toggles.contains(toggle) && toggles[toggle].is_boolean()) << toggle;
  }
  EXPECT_TRUE(toggles["morvikIDSessionIdEnabled"].get<bool>() && toggles["morvikIDAppTokenEnabled"].get<bool>());
  // The list is expected exactly, in this order, with the default identity host name.
  EXPECT_EQ(configuration["hostWhiteList"], json({"id.stand.test", "cabinet.stand.test", "127.0.0.1"}));
  // Only the type of these lists is checked, not their contents.
  for (const char* list : {"blackList", "dynamicVORNSchemasList", "app2appDialogList"}) {
    EXPECT_TRUE(configuration[list].is_array()) << list;
  }
}

// The app-token update's body as the SDK sends it.
std::string updateBody(const std::string& token, const std::string& clientId) {
  // The state "state-1" is what the refresh test expects back in data.state; clientId selects
  // which client the token must belong to.
  return json({{"token", token},
               {"deviceName", "Desktop"},
               {"osVersion", "6.1"},
               {"oidcParam",
                {{"scope", "openid mapp_sso"},
                 {"clientId", clientId},
                 {"state", "state-1"},
                 {"nonce", "nonce-1"},
                 {"redirectUri", "org.morvik.partnerdemo://oidc-callback"}}},
               {"rsaData", {{"deviceprint", "deviceprint"}}}})
      .dump();
}

// The token exchange's body as the SDK sends it.
std::string exchangeBody(const std::string& appToken, const std::string& partnerClientId) {
  // Uses the token-exchange grant; the scope array is expected back unchanged in a successful
  // exchange's answer.
  return json({{"grant_type", "urn:ietf:params:oauth:grant-type:token-exchange"},
               {"subject_token", appToken},
               {"subject_token_type", "MORVIKID_APP_TOKEN"},
               {"resource", "https://partner.stand.test/offers"},
               {"resource_client_id", partnerClientId},
               {"scope", json::array({{{"type", "openid"}}})}})
      .dump();
}

// Issues a token through the stand's own endpoint, refreshes it once, then checks that only the
// refreshed token still works.
TEST_F(StandTest, RefreshesAndExchangesOnlyTheAppTokensItIssued) {
  ASSERT_NO_FATAL_FAILURE(startStand());
  // A banking application asks for its user's token.
  const json issued =
      parsed(send("POST", "identity", "/stand/app-tokens", R"({"user":"demo","clientId":"partner-demo"})"));
  ASSERT_TRUE(issued["appToken"].is_string()) << issued.dump();
  const std::string first = issued["appToken"];

  const HttpResponse refreshed =
      send("POST", "identity", "/DravoFront/oauth/mobile-authorize", updateBody(first, "partner-demo"));
  ASSERT_EQ(refreshed.statusCode, 200) << refreshed.body;
  const json update = parsed(refreshed);
  EXPECT_EQ(update["success"], true);
  EXPECT_EQ(update["data"]["state"], "state-1");
  EXPECT_TRUE(update["data"]["code"].is_string());
  const std::string second = update["data"]["token"];
  // The never-issued token below is also 32 characters, so its refusal comes from being unknown,
  // not from its length.
  EXPECT_EQ(second.size(), 32U);
  EXPECT_NE(second, first);

  struct Refusal {
    const char* what;
    std::string path;
    std::string body;
    long status;
  };
  // Refreshes are refused with 401 and the exchange with 400; each error body repeats the status
  // in httpCode.
  const std::vector<Refusal> refusals = {
      {"the token its refresh replaced", "/DravoFront/oauth/mobile-authorize", updateBody(first, "partner-demo"), 401},
      {"a token of another client", "/DravoFront/oauth/mobile-authorize", updateBody(second, "other-client"), 401},
      {"a token never issued", "/DravoFront/oauth/mobile-authorize",
       updateBody("0123456789abcdef0123456789abcdef", "partner-demo"), 401},
      {"an exchange of the replaced token", "/token-exchange", exchangeBody(first, "partner-offers"), 400},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    const HttpResponse response = send("POST", "identity", refusal.path, refusal.body);
    EXPECT_EQ(response.statusCode, refusal.status);
    EXPECT_EQ(parsed(response)["httpCode"], refusal.status) << response.body;
  }

  // Runs after every refusal, showing that none of them invalidated the current token.
  const json exchange = parsed(send("POST", "identity", "/token-exchange", exchangeBody(second, "partner-offers")));
  EXPECT_EQ(exchange["token_type"], "Bearer");
  EXPECT_EQ(exchange["scope"], json::parse(R"([{"type":"openid"}])"));
  EXPECT_TRUE(exchange["access_token"].is_string() && exchange["expires_in"].is_number_integer());
}

// Exchanges one app token for two partners, then visits the partner page with each token and with
// none.
TEST_F(StandTest, ThePartnersPageLetsInOnlyAnAccessTokenExchangedForThePartner) {
  ASSERT_NO_FATAL_FAILURE(startStand());
  const std::string appToken =
      parsed(send("POST", "identity", "/stand/app-tokens", R"({"user":"demo","clientId":"partner-demo"})"))["appToken"];
  // The same app token is exchanged twice, so an exchange is expected not to consume it.
  const auto exchanged = [&](const std::string& partnerClientId) -> std::string {
    return parsed(send("POST", "identity", "/token-exchange", exchangeBody(appToken, partnerClientId)))["access_token"];
  };
  const std::string forThePartner = exchanged("partner-offers");
  const std::string forAnother = exchanged("other-partner");

  struct Visit {
    const char* what;
    std::string query;
    long status;
    std::string shows;
  };
  // A missing token shows the sign-in prompt with 200; the raw app token and a token exchanged for
  // another partner both get 401.
  const std::vector<Visit> visits = {
      {"as the SDK opens it", "?morvikIdRedirect=https%3A%2F%2Fid.stand.test%2Foidc&token=" + forThePartner, 200,
       "Signed in with Morvik ID as demo"},
      {"without a token", "", 200, "Sign in with your Morvik ID"},
      {"with an app token", "?token=" + appToken, 401, "did not go through"},
      {"with another partner's token", "?token=" + forAnother, 401, "did not go through"},
  };
  for (const Visit& visit : visits) {
    SCOPED_TRACE(visit.what);
    const HttpResponse page = send("GET", "partner", "/offers" + visit.query);
    EXPECT_EQ(page.statusCode, visit.status);
    EXPECT_NE(page.body.find(visit.shows), std::string::npos) << page.body;
  }
  // The signed-in page shows the token it received, so a screen of it proves the road.
  EXPECT_NE(send("GET", "partner", "/offers?token=" + forThePartner).body.find(forThePartner), std::string::npos);
}

// Ends a session through the search request and checks the stand's list of ended sessions before
// and after.
TEST_F(StandTest, AnswersTheSessionRequestsAsTheSdkSendsThem) {
  ASSERT_NO_FATAL_FAILURE(startStand());
  const std::string sessionBody = R"({"id":"0E1D2C3B-4A59-6877-8695-A4B3C2D1E0F0"})";

  // The session update is a GET that carries its identifier in a JSON body.
  const json session = parsed(send("GET", "identity", "/session/update", sessionBody));
  // The update answers with a fixed expiry value of 600.
  EXPECT_EQ(session["mapSessionIDExpired"], 600);

  // No session has ended yet, so the list is empty.
  EXPECT_EQ(send("GET", "identity", "/stand/ended-sessions").body, "");
  const HttpResponse ended = send("POST", "identity", "/session/searchSessionId", sessionBody);
  EXPECT_EQ(ended.statusCode, 200);
  EXPECT_TRUE(parsed(ended).is_object());
  // An identifier that is not a session's is not added to the list; its response is not checked.
  send("POST", "identity", "/session/searchSessionId", R"({"id":"not a session"})");
  // The list holds one identifier per line, newline-terminated, in the form it was sent.
  EXPECT_EQ(send("GET", "identity", "/stand/ended-sessions").body, "0E1D2C3B-4A59-6877-8695-A4B3C2D1E0F0\n");
}

// Each case fails a different check; every error body carries httpCode equal to the HTTP status.
TEST_F(StandTest, RefusesMalformedRequestsWithAnErrorBody) {
  ASSERT_NO_FATAL_FAILURE(startStand());
  struct Case {
    const char* method;
    const char* path;
    const char* body;
    long status;
  };
  // Missing clientId or oidcParam gives 400, while an empty token with complete parameters reaches
  // the token check and gets 401. A session id without hyphens, or a body that is not JSON, gives
  // 400; a POST to the GET-only update gives 405.
  const std::vector<Case> cases = {
      {"POST", "/stand/app-tokens", R"({"user":"demo"})", 400},
      {"POST", "/DravoFront/oauth/mobile-authorize", R"({"token":"t","osVersion":"6.1"})", 400},
      {"POST", "/DravoFront/oauth/mobile-authorize",
       R"({"token":"","osVersion":"6.1",
           "oidcParam":{"scope":"s","clientId":"c","state":"s","nonce":"n","redirectUri":"r"}})",
       401},
      {"POST", "/token-exchange",
       R"({"grant_type":"urn:ietf:params:oauth:grant-type:token-exchange","subject_token":"t",
           "subject_token_type":"ACCESS_TOKEN","resource":"r","resource_client_id":"c"})",
       400},
      {"GET", "/session/update", R"({"id":"0e1d2c3b4a5968778695a4b3c2d1e0f0"})", 400},
      {"GET", "/session/update", "not json", 400},
      {"POST", "/session/update", R"({"id":"0e1d2c3b-4a59-6877-8695-a4b3c2d1e0f0"})", 405},
      {"GET", "/mobile/unknown.json", "", 404},
  };
  for (const Case& example : cases) {
    SCOPED_TRACE(std::string(example.method) + " " + example.path + " " + example.body);
    const HttpResponse response = send(example.method, "identity", example.path, example.body);
    EXPECT_EQ(response.statusCode, example.status);
    EXPECT_EQ(parsed(response)["httpCode"], example.status) << response.body;
  }
}

// The partner-demo document must be a non-empty list of sections, each of a known widget type and
// with an object as data.
TEST_F(StandTest, ServesTheCabinetDocumentOfItsClientOnly) {
  ASSERT_NO_FATAL_FAILURE(startStand());

  const HttpResponse response = send("GET", "cabinet", "/external_partners/kyv/partner-demo.json");

  ASSERT_EQ(response.statusCode, 200);
  json document = parsed(response);
  const json& sections = document["sections"];
  ASSERT_TRUE(sections.is_array() && !sections.empty()) << response.body;
  const std::set<std::string> widgetTypes = {"NoScrollSection", "Hotkey",         "UserInfo",   "InfoCard",
                                             "PhoneBlock",      "ItemDataButton", "ListSection"};
  for (const json& section : sections) {
    EXPECT_TRUE(widgetTypes.contains(section.value("type", ""))) << section.dump();
    EXPECT_TRUE(section["data"].is_object()) << section.dump();
  }
  // A document name other than its client's is not served.
  EXPECT_EQ(send("GET", "cabinet", "/external_partners/kyv/nil.json").statusCode, 404);
}

// Fixture documents are also served by file name; the profile endpoint answers widget payloads
// only when an Authorization bearer header is present.
TEST_F(StandTest, ServesTheCabinetFixturesByNameAndWidgetPayloadsToABearer) {
  ASSERT_NO_FATAL_FAILURE(startStand());

  const HttpResponse document = send("GET", "cabinet", "/external_partners/kyv/section-unknown-type.json");
  ASSERT_EQ(document.statusCode, 200);
  // The fixture's last section uses the lower-case type "hotkey", outside the widget set checked
  // in the test above.
  EXPECT_EQ(parsed(document)["sections"].back()["type"], "hotkey");
  // Without a bearer value the profile server answers nothing.
  EXPECT_EQ(send("POST", "cabinet", "/profile", R"({"url":"https://cabinet.stand.test/payloads/hotkey"})").statusCode,
            401);
  // With one, the payload named by the link's last segment, or 404.
  const std::vector<std::string> bearer{"Authorization: Bearer nil"};
  const HttpResponse payload =
      send("POST", "cabinet", "/profile", R"({"url":"https://cabinet.stand.test/payloads/info-card"})", bearer);
  ASSERT_EQ(payload.statusCode, 200);
  EXPECT_EQ(parsed(payload)["description"], "Ожидает оплаты");
  EXPECT_EQ(
      send("POST", "cabinet", "/profile", R"({"url":"https://cabinet.stand.test/payloads/none"})", bearer).statusCode,
      404);
}

// Every "icon" link anywhere in a cabinet document.
void collectIconLinks(const json& node, std::vector<std::string>& links) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "icon" && value.is_string()) links.push_back(value.get<std::string>());
      collectIconLinks(value, links);
    }
  } else if (node.is_array()) {
    for (const json& element : node) collectIconLinks(element, links);
  }
}

// Collects the icon links of both cabinet pages and fetches each from the cabinet listener.
TEST_F(StandTest, ServesAsPicturesEveryIconItsCabinetPagesName) {
  ASSERT_NO_FATAL_FAILURE(startStand());
  std::vector<std::string> links;
  for (const char* page : {"/external_partners/kyv/partner-demo.json", "/pages/personal.json"}) {
    collectIconLinks(parsed(send("GET", "cabinet", page)), links);
  }
  ASSERT_FALSE(links.empty()) << "the pages name no pictures";

  const std::string host = "https://cabinet.stand.test";
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    // A link outside the cabinet host stops the test, since the path below would be meaningless.
    ASSERT_TRUE(link.starts_with(host + "/"));
    const HttpResponse picture = send("GET", "cabinet", link.substr(host.size()));
    EXPECT_EQ(picture.statusCode, 200);
    // Decoded as the cabinet decodes what it loads.
    EXPECT_NE(platform::UIImage::fromData(platform::Data::fromString(picture.body)), nullptr);
  }
  EXPECT_EQ(send("GET", "cabinet", "/images/none.png").statusCode, 404);
}

// Both pages must decode into the cabinet model and pass its round-trip check.
TEST_F(StandTest, ItsCabinetPagesDecodeAndSurviveTheCabinetsRoundTrip) {
  ASSERT_NO_FATAL_FAILURE(startStand());
  for (const char* page : {"/external_partners/kyv/partner-demo.json", "/pages/personal.json"}) {
    SCOPED_TRACE(page);
    const platform::Data body = platform::Data::fromString(send("GET", "cabinet", page).body);
    const auto decoded = platform::JSONDecoder().decode<PersonalCabinetModel>(body);
    ASSERT_TRUE(decoded) << decoded.error().description();
    // An empty report from brokenRoundTrip is expected for each page.
    EXPECT_EQ(testing::brokenRoundTrip<PersonalCabinetModel>(body, "stand page"), "");
  }
}

// With --print-collector the stand prints what the collector received when it exits.
TEST_F(StandTest, CollectorKeepsWhatItReceivesAndPrintsItAtTheEnd) {
  ASSERT_NO_FATAL_FAILURE(startStand({"--print-collector"}));
  const std::string batch = R"({"apiKey":"key-1","events":[{"name":"MorvikID Login Show"}]})";

  // Both uploads are accepted with 200, including one that is not JSON.
  EXPECT_EQ(send("POST", "collector", "/metrics/inner-partners/morvik-id", batch).statusCode, 200);
  EXPECT_EQ(send("POST", "collector", "/metrics/inner-partners/morvik-id", "not json").statusCode, 200);
  const HttpResponse received = send("GET", "collector", "/stand/received");

  // The received log holds one JSON record per line, each with the upload's path and body.
  std::istringstream lines(received.body);
  std::vector<json> uploads;
  for (std::string line; std::getline(lines, line);) {
    // A line that is not JSON becomes a discarded value and fails the comparisons below instead of
    // throwing.
    uploads.push_back(json::parse(line, nullptr, false));
  }
  ASSERT_EQ(uploads.size(), 2U) << received.body;
  EXPECT_EQ(uploads[0]["body"], json::parse(batch));
  EXPECT_EQ(uploads[0]["path"], "/metrics/inner-partners/morvik-id");
  // A body that was not JSON is kept as a string.
  EXPECT_EQ(uploads[1]["body"], "not json");

  // The test expects closing standard input to end the run, after which the printed output matches
  // the received log exactly and the exit code is 0.
  stand->closeStandardInput();
  EXPECT_EQ(stand->readToEnd(), received.body);
  EXPECT_EQ(stand->waitForExit(), 0);
}

TEST_F(StandTest, StopsCleanlyOnASignal) {
  // Each signal gets its own run on the same state folder; startStand releases the earlier one
  // first.
  for (const int signal : {SIGTERM, SIGINT}) {
    ASSERT_NO_FATAL_FAILURE(startStand());
    stand->sendSignal(signal);
    EXPECT_EQ(stand->waitForExit(), 0) << "signal " << signal;
  }
}

// Runs the stand twice on one folder and checks that the authority files stay the same and agree
// with each other.
TEST_F(StandTest, KeepsItsAuthorityBetweenRuns) {
  ASSERT_NO_FATAL_FAILURE(startStand());
  const std::string firstDer = testing::readFile(stateFolder / "ca.der");
  ASSERT_NO_FATAL_FAILURE(startStand());

  EXPECT_EQ(testing::readFile(stateFolder / "ca.der"), firstDer);
  EXPECT_EQ(send("GET", "identity", "/mobile/config.json").statusCode, 200);
  // The DER a partner ships is the authority the client trusts as PEM.
  const auto* derBytes = reinterpret_cast<const unsigned char*>(firstDer.data());
  X509* fromDer = d2i_X509(nullptr, &derBytes, static_cast<long>(firstDer.size()));
  const std::string pem = testing::readFile(stateFolder / "ca.pem");
  BIO* pemText = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  X509* fromPem = PEM_read_bio_X509(pemText, nullptr, nullptr, nullptr);
  ASSERT_TRUE(fromDer != nullptr && fromPem != nullptr);
  // X509_cmp returns 0 for identical certificates, and X509_check_ca returns 1 for a CA
  // certificate.
  EXPECT_EQ(X509_cmp(fromDer, fromPem), 0);
  EXPECT_EQ(X509_check_ca(fromDer), 1);
  X509_free(fromDer);
  X509_free(fromPem);
  BIO_free(pemText);
  // 0600 means the private authority file is readable and writable only by its owner.
  EXPECT_EQ(testing::permissionBits(stateFolder / "authority.pem"), 0600U);
}

// The local OpenID provider serves HTTPS with it, so a bundle that ships
// the stand's authority trusts the provider too.
TEST_F(StandTest, WritesACertificateForTheProviderUnderItsAuthorityAndStops) {
  // In this mode the stand writes a key and certificate into the folder, prints nothing and exits
  // 0 without serving.
  const std::filesystem::path folder = stateFolder / "provider";
  auto program = SpawnedProgram::start(MORVIK_STAND_PROGRAM,
                                       {"--provider-certificate", folder.string(), "--state", stateFolder.string()});
  ASSERT_TRUE(program) << program.error();
  EXPECT_EQ((*program)->readToEnd(), "");
  ASSERT_EQ((*program)->waitForExit(), 0);
  EXPECT_EQ(testing::permissionBits(folder / "key.pem"), 0600U);

  // The fixture server is given the written key and certificate, with no separate leaf DER.
  const auto provider =
      testing::HttpsFixtureServer::start({.certificateChainPem = testing::readFile(folder / "certificate.pem"),
                                          .privateKeyPem = testing::readFile(folder / "key.pem"),
                                          .leafDer = {}});
  ASSERT_NE(provider, nullptr) << "the key and the certificate belong together";
  provider->answer("/authorize", testing::FixtureAnswer::text(200, "sign in"));
  client.trustOnly(stateFolder / "ca.pem");
  const auto response = client.get("https://127.0.0.1:" + std::to_string(provider->port()) + "/authorize");
  ASSERT_TRUE(response) << response.error();
  EXPECT_EQ(response.value().statusCode, 200);
}

TEST_F(StandTest, LeavesADamagedAuthorityForItsOwnerToRemove) {
  // Partners ship the authority's certificate: replacing it silently would
  // break every bundle made with the old one.
  testing::writeFile(stateFolder / "authority.pem", "damaged");

  // Started directly rather than through startStand, because this run must exit before announcing
  // "ready".
  auto program =
      SpawnedProgram::start(MORVIK_STAND_PROGRAM, {"--oidc-url", kProviderPage, "--state", stateFolder.string()});

  ASSERT_TRUE(program) << program.error();
  // Exit code 1 and an unchanged file: the stand neither starts nor overwrites the damaged
  // authority.
  EXPECT_EQ((*program)->waitForExit(), 1);
  EXPECT_EQ(testing::readFile(stateFolder / "authority.pem"), "damaged");
}

TEST_F(StandTest, RefusesArgumentsItCannotServe) {
  // The cases are: no arguments at all, a provider URL without HTTPS, a port above 65535, a host
  // value with a comma and a second name, and an unknown flag.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--oidc-url", "ftp://127.0.0.1/authorize"},
      {"--oidc-url", kProviderPage, "--identity-port", "70000"},
      {"--oidc-url", kProviderPage, "--cabinet-host", "cabinet.stand.test,DNS:other.test"},
      {"--oidc-url", kProviderPage, "--unknown"},
  };
  // Taken by value, so appending --state does not alter the case table.
  for (std::vector<std::string> arguments : cases) {
    arguments.insert(arguments.end(), {"--state", stateFolder.string()});
    auto program = SpawnedProgram::start(MORVIK_STAND_PROGRAM, arguments);
    ASSERT_TRUE(program) << program.error();
    // A refused run prints nothing on standard output and exits with 1.
    EXPECT_EQ((*program)->readToEnd(), "");
    EXPECT_EQ((*program)->waitForExit(), 1);
  }
}

}  // namespace
}  // namespace morvik
