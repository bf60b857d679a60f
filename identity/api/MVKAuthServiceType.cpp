/*
 * Maps each login provider to the name that analytics sends for it.
 */
#include "identity/api/MVKAuthServiceType.h"

namespace morvik {

std::string_view serviceName(MVKAuthServiceType type) {
  switch (type) {
    case MVKAuthServiceType::yandex:
      return "Yandex";
    case MVKAuthServiceType::google:
      return "Google";
    case MVKAuthServiceType::apple:
      return "Apple";
    case MVKAuthServiceType::facebook:
      return "Facebook";
    case MVKAuthServiceType::vk:
      return "VK";
    case MVKAuthServiceType::ok:
      return "OK";
    case MVKAuthServiceType::avito:
      return "Avito";
    case MVKAuthServiceType::instagram:
      return "Instagram";
    case MVKAuthServiceType::gosUslugi:
      return "GosUslugi";
    case MVKAuthServiceType::mailService:
      // The mailService provider is sent as Mail.com, not under its case name.
      return "Mail.com";
    case MVKAuthServiceType::myMoscow:
      return "MyMoscow";
    case MVKAuthServiceType::local:
      return "Local";
  }
  // Reached only by a value outside the enumerators, such as one cast from 12; it yields an empty
  // name.
  return "";
}

}  // namespace morvik
