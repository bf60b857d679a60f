#pragma once

#include <optional>
#include <string>

#include "core/network/request/RequestModelProtocol.h"

namespace morvik {

// GET the personal cabinet's JSON for the stored client from the stand's
// cabinet server. The path and base are read when the request is built.
class PersonalCabinetRequest final : public RequestModelProtocol {
public:
  std::optional<platform::URL> baseUrl() const override;
  // "external_partners/kyv/" + the client identifier ("nil" when none) + ".json".
  std::string path() const override;
  double timeout() const override { return 15.0; }
};

}  // namespace morvik
