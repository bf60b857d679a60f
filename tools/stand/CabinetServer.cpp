/*
 * Builds the stand's cabinet server. cabinetDocument and personalDataPage assemble widget trees as
 * JSON: widget wraps each one as {"type", "data"}, and its links point at options.cabinet.host.
 * cabinetRoutes turns those trees, the drawn icons and the fixture folders' JSON files into
 * prebuilt answers in a RouteTable. Every answer except POST /profile is computed once, when the
 * routes are built, so a running server does not see later changes to options or to a fixture
 * folder. POST /profile reads the payloads captured at that same moment and checks each request
 * before choosing one.
 */
#include "tools/stand/CabinetServer.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "tools/stand/JsonAnswers.h"
#include "tools/stand/PartnerSite.h"
#include "tools/stand/StandIcons.h"

namespace morvik::stand {
namespace {

using nlohmann::json;

// Every widget in the documents has this shape: widget("PhoneBlock", {...}) gives {"type":
// "PhoneBlock", "data": {...}}.
json widget(const std::string& type, json data) { return {{"type", type}, {"data", std::move(data)}}; }

// A click that opens `url` in a browser; native-page and deep-link clicks are written inline where
// they are used.
json browserClick(const std::string& url) { return {{"browserUrl", url}}; }

// The address of one of the stand's pictures (see drawStandIcons).
std::string imageUrl(const StandOptions& options, const std::string& name) {
  // The host is the cabinet's, so the picture comes from the same server whose cabinetRoutes
  // serves /images/<name>.
  return "https://" + options.cabinet.host + "/images/" + name;
}

// The JSON files of a fixture folder by name (the file name without ".json");
// a file that does not parse is left out.
std::map<std::string, json> fixtureDocuments(const std::filesystem::path& folder) {
  std::map<std::string, json> documents;
  // With the error_code overload, a missing or unreadable folder yields no documents instead of
  // throwing; the loop then does not run.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    // With exceptions off, a file that fails to parse comes back as a discarded value rather than
    // throwing, which the next line tests.
    json document = json::parse(file, nullptr, false);
    // The key is the stem, so "bank.json" becomes "bank". Names are unique within one folder, so
    // emplace never meets a duplicate.
    if (!document.is_discarded()) documents.emplace(entry.path().stem().string(), std::move(document));
  }
  return documents;
}

// A widget's own load: {"url": <its load link>} with a bearer value; the
// payload is the one named by the link's last path segment.
testing::FixtureAnswer widgetPayload(const std::map<std::string, json>& payloads,
                                     const testing::RecordedRequest& request) {
  const std::optional<std::string> authorization = request.header("Authorization");
  // rfind at position 0 is a prefix test: "Bearer abc" passes, while "bearer abc" and "Basic abc"
  // get 401. The value after the prefix is not checked.
  if (!authorization || authorization->rfind("Bearer ", 0) != 0) {
    return errorAnswer(401, "unauthorized", "a bearer value is required");
  }
  const std::optional<json> body = jsonObjectBody(request);
  // The third argument demands a non-empty string, so {"url": ""} is refused here rather than
  // looked up.
  if (!body || !hasString(*body, "url", true)) {
    return errorAnswer(400, "invalid_request", "the body must be {\"url\": <the widget's load link>}");
  }
  const std::string url = (*body)["url"].get<std::string>();
  const auto payload = payloads.find(url.substr(url.find_last_of('/') + 1));
  if (payload == payloads.end()) return errorAnswer(404, "not_found", "no payload of that name");
  return jsonAnswer(200, payload->second);
}

}  // namespace

json cabinetDocument(const StandOptions& options) {
  const std::string pages = "https://" + options.cabinet.host + "/pages/";
  const json hotkeys = json::array({
      widget("Hotkey", {{"title", "Documents"},
                        {"icon", imageUrl(options, "hotkey-documents.png")},
                        {"click", browserClick(pages + "documents")}}),
      widget("Hotkey", {{"title", "Security"},
                        {"icon", imageUrl(options, "hotkey-security.png")},
                        {"click", browserClick(pages + "security")}}),
  });
  // The "Personal data" row opens a native page, which cabinetRoutes serves at
  // /pages/personal.json; the other rows open browser pages.
  const json settings = json::array({
      widget("ItemDataButton", {{"title", "Personal data"},
                                {"icon", imageUrl(options, "row-person.png")},
                                {"click", {{"nativeUrl", pages + "personal.json"}}}}),
      widget("ItemDataButton", {{"title", "Notifications"},
                                {"icon", imageUrl(options, "row-bell.png")},
                                {"click", browserClick(pages + "notifications")}}),
  });
  // The info card's click is a single sign-on to the partner's offers page; the partner site
  // checks the exchanged token's grant against this client id.
  const json partnerSignOn = {{"sso",
                               {{"webLink", "https://" + options.partner.host + PartnerSite::offersPath},
                                {"clientId", PartnerSite::clientId},
                                {"openIn", "webview"}}}};
  return {
      {"sections",
       json::array({
           widget("UserInfo", {{"title", "Demo User"},
                               {"initials", "DU"},
                               {"value", "demo@stand.test"},
                               {"click", browserClick(pages + "profile")},
                               {"widgets", hotkeys}}),
           // An info card shows only in a row of widgets.
           widget("NoScrollSection",
                  {{"widgets", json::array({widget(
                                   "InfoCard", {{"title", "Partner offers"},
                                                {"description", "Sign in to the partner's site with your Morvik ID"},
                                                {"click", partnerSignOn}})})}}),
           widget("PhoneBlock", {{"value", "+7 000 000-00-00"}, {"click", {{"deeplinkUrl", "tel:+70000000000"}}}}),
           widget("ListSection", {{"title", "Settings"}, {"widgets", settings}}),
       })},
  };
}

namespace {

// The second page the list's "Personal data" row opens: a phone block and a list of three rows.
json personalDataPage(const StandOptions& options) {
  const std::string pages = "https://" + options.cabinet.host + "/pages/";
  const json rows = json::array({
      widget("ItemDataButton", {{"title", "Name and photo"},
                                {"icon", imageUrl(options, "row-person.png")},
                                {"click", browserClick(pages + "name")}}),
      widget("ItemDataButton", {{"title", "Documents"},
                                {"icon", imageUrl(options, "row-document.png")},
                                {"click", browserClick(pages + "documents")}}),
      widget("ItemDataButton", {{"title", "Addresses"},
                                {"icon", imageUrl(options, "row-pin.png")},
                                {"click", browserClick(pages + "addresses")}}),
  });
  return {{"sections",
           json::array({
               widget("PhoneBlock", {{"value", "+7 000 000-00-00"}, {"click", {{"deeplinkUrl", "tel:+70000000000"}}}}),
               widget("ListSection", {{"title", "Personal data"}, {"widgets", rows}}),
           })}};
}

}  // namespace

RouteTable cabinetRoutes(const StandOptions& options) {
  RouteTable routes;
  // Built once and copied into the handler, so each request gets the same answer without
  // rebuilding the document.
  const testing::FixtureAnswer document = jsonAnswer(200, cabinetDocument(options));
  routes.add("GET", "/external_partners/kyv/" + options.clientId + ".json",
             [document](const testing::RecordedRequest&) { return document; });
  const testing::FixtureAnswer personalData = jsonAnswer(200, personalDataPage(options));
  routes.add("GET", "/pages/personal.json", [personalData](const testing::RecordedRequest&) { return personalData; });
  // Each drawn picture is moved into its answer; these names are the ones imageUrl links to.
  for (auto& [name, png] : drawStandIcons()) {
    const testing::FixtureAnswer picture = testing::FixtureAnswer::text(200, std::move(png), "image/png");
    routes.add("GET", "/images/" + name, [picture](const testing::RecordedRequest&) { return picture; });
  }
  // These are added after the client's own document, so a fixture whose name equals
  // options.clientId replaces it: RouteTable::add overwrites the handler for a repeated method and
  // path.
  for (const auto& [name, fixture] : fixtureDocuments(options.cabinetFixtures / "documents")) {
    const testing::FixtureAnswer answer = jsonAnswer(200, fixture);
    routes.add("GET", "/external_partners/kyv/" + name + ".json",
               [answer](const testing::RecordedRequest&) { return answer; });
  }
  // The payloads folder is read once, here, and the map is captured by value, so the handler owns
  // its copy.
  routes.add("POST", "/profile",
             [payloads = fixtureDocuments(options.cabinetFixtures / "payloads")](
                 const testing::RecordedRequest& request) { return widgetPayload(payloads, request); });
  return routes;
}

}  // namespace morvik::stand
