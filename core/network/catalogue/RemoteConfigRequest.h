#pragma once

#include <string>

#include "core/network/request/RequestModelProtocol.h"

namespace morvik {

// GET the remote configuration from the identity server.
class RemoteConfigRequest final : public RequestModelProtocol {
public:
  std::string path() const override;
};

}  // namespace morvik
