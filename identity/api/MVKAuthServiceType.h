#pragma once

#include <optional>
#include <string_view>

#include "core/api/Export.h"
#include "core/api/RawValueEnumeration.h"

namespace morvik {

// Another login provider a partner's user signed in with.
enum class MVKAuthServiceType : int {
  yandex = 0,
  google = 1,
  apple = 2,
  facebook = 3,
  vk = 4,
  ok = 5,
  avito = 6,
  instagram = 7,
  gosUslugi = 8,
  mailService = 9,
  myMoscow = 10,
  local = 11,
};

// Nil outside 0...11.
constexpr std::optional<MVKAuthServiceType> MVKAuthServiceTypeFromRawValue(int rawValue) {
  return enumerationFromRawValue(rawValue, MVKAuthServiceType::local);
}

// The provider's name as analytics sends it ("Google", "VK", ...).
MORVIK_EXPORT std::string_view serviceName(MVKAuthServiceType type);

}  // namespace morvik
