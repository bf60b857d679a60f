#include "tests/cabinet/support/CabinetFixtures.h"

#include <fstream>
#include <iterator>

#include "tests/support/TestPaths.h"

namespace morvik::testing {

platform::Data cabinetFixture(const std::string& name) {
  std::ifstream file(sourceDirectory() / "tests/cabinet/fixtures/documents" / (name + ".json"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return platform::Data::fromString(text);
}

}  // namespace morvik::testing
