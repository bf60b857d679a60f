/*
 * Prepares the loopback server for cabinet widget tests. Image loading is reset, "/profile" loads
 * are answered from payload fixtures, the picture is served at "/icon.png", and settings point the
 * partner profile URL at the server.
 */
#include "tests/cabinet/support/CabinetWidgetTest.h"

#include "kit/SharedImageLoading.h"
#include "platform/foundation/json/Json.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace morvik::testing {

CabinetWidgetTest::CabinetWidgetTest() {
  SharedImageLoading::resetForTesting();
  server().setFallbackHandler([](const RecordedRequest& request) {
    // Takes the "url" from the JSON body and uses its last path segment as the payload name:
    // ".../payloads/list-two-rows" gives "list-two-rows". If the body is not an object, "url" is
    // empty, and a URL with no slash gives its whole text, because npos + 1 wraps to 0.
    if (request.path() != "/profile") return FixtureAnswer::text(404, "none");
    const platform::Json body = platform::Json::parse(request.body, nullptr, false);
    const std::string url = body.is_object() ? body.value("url", "") : "";
    const std::string payload = cabinetFixturePayload(url.substr(url.find_last_of('/') + 1));
    return payload.empty() ? FixtureAnswer::text(404, "none") : FixtureAnswer::json(200, payload);
  });
  server().answer("/icon.png",
                  FixtureAnswer::text(200, readFile(resourceBundleDirectory() / "morvik_logo@3x.png"), "image/png"));
  settings.setPartnerProfileUrl(std::string("https://") + kCabinetHost + "/profile");
}

// Reset again on teardown so image-loading state does not carry into the next test.
CabinetWidgetTest::~CabinetWidgetTest() { SharedImageLoading::resetForTesting(); }

std::string CabinetWidgetTest::payloadLink(const std::string& name) {
  return std::string("https://") + kCabinetHost + "/payloads/" + name;
}

std::string CabinetWidgetTest::iconLink() { return std::string("https://") + kCabinetHost + "/icon.png"; }

}  // namespace morvik::testing
