#pragma once

#include <utility>
#include <variant>

#include "platform/foundation/Data.h"
#include "platform/foundation/json/Json.h"

namespace morvik {

// What a request carries: bytes a model encoded itself, sent as they are, or
// a dictionary written as JSON when the request is built. A value type.
class HTTPBody {
public:
  struct Parameters {
    platform::Json dictionary;
  };

  static HTTPBody data(platform::Data bytes) { return HTTPBody(std::move(bytes)); }
  // `dictionary` is a JSON object.
  static HTTPBody parameters(platform::Json dictionary) { return HTTPBody(Parameters{std::move(dictionary)}); }

  const std::variant<platform::Data, Parameters>& content() const { return content_; }

private:
  explicit HTTPBody(std::variant<platform::Data, Parameters> content) : content_(std::move(content)) {}

  std::variant<platform::Data, Parameters> content_;
};

}  // namespace morvik
