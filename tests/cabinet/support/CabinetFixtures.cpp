/*
 * Reads cabinet fixture JSON from the source tree: page documents from fixtures/cabinet/documents
 * and widget payloads from fixtures/cabinet/payloads, as text or as bytes.
 */
#include "tests/cabinet/support/CabinetFixtures.h"

#include <fstream>
#include <iterator>

#include "tests/support/TestPaths.h"

namespace morvik::testing {

namespace {

std::string fixtureText(const char* folder, const std::string& name) {
  // If the file cannot be opened, the stream reads nothing and the result is empty; the widget
  // fixture answers 404 for that.
  std::ifstream file(sourceDirectory() / "fixtures/cabinet" / folder / (name + ".json"), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace

platform::Data cabinetFixture(const std::string& name) { return platform::Data::fromString(cabinetFixtureText(name)); }

std::string cabinetFixtureText(const std::string& name) { return fixtureText("documents", name); }

std::string cabinetFixturePayload(const std::string& name) { return fixtureText("payloads", name); }

}  // namespace morvik::testing
