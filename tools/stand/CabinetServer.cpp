#include "tools/stand/CabinetServer.h"

#include "tools/stand/JsonAnswers.h"

#include <string>

namespace morvik::stand {
namespace {

using nlohmann::json;

json widget(const std::string& type, json data) { return {{"type", type}, {"data", std::move(data)}}; }

json browserClick(const std::string& url) { return {{"browserUrl", url}}; }

}  // namespace

json cabinetDocument(const StandOptions& options) {
  const std::string pages = "https://" + options.cabinet.host + "/pages/";
  const json hotkeys = json::array({
      widget("Hotkey", {{"title", "Documents"}, {"click", browserClick(pages + "documents")}}),
      widget("Hotkey", {{"title", "Security"}, {"click", browserClick(pages + "security")}}),
  });
  const json settings = json::array({
      widget("ItemDataButton", {{"title", "Personal data"}, {"click", browserClick(pages + "personal")}}),
      widget("ItemDataButton", {{"title", "Notifications"}, {"click", browserClick(pages + "notifications")}}),
  });
  const json partnerSignOn = {
      {"sso", {{"webLink", pages + "partner"}, {"clientId", options.clientId}, {"openIn", "webview"}}}};
  return {
      {"sections",
       json::array({
           widget("UserInfo", {{"title", "Demo User"},
                               {"initials", "DU"},
                               {"value", "demo@stand.test"},
                               {"click", browserClick(pages + "profile")},
                               {"widgets", hotkeys}}),
           widget("InfoCard", {{"title", "Partner offers"},
                               {"description", "Sign in to the partner's site with your Morvik ID"},
                               {"click", partnerSignOn}}),
           widget("PhoneBlock", {{"value", "+7 000 000-00-00"}, {"click", {{"deeplinkUrl", "tel:+70000000000"}}}}),
           widget("ListSection", {{"title", "Settings"}, {"widgets", settings}}),
       })},
  };
}

RouteTable cabinetRoutes(const StandOptions& options) {
  RouteTable routes;
  const testing::FixtureAnswer document = jsonAnswer(200, cabinetDocument(options));
  routes.add("GET", "/external_partners/kyv/" + options.clientId + ".json",
             [document](const testing::RecordedRequest&) { return document; });
  return routes;
}

}  // namespace morvik::stand
