#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/Json.h"

namespace platform {

// Builds the JSON object of one record inside its encode function:
//
//   Json encode(Encoder& encoder) const {
//     KeyedWriter writer(encoder);
//     writer.set("access_token", value);
//     writer.setIfPresent("expires_in", expiresIn);  // left out when absent
//     return std::move(writer).json();
//   }
//
// Writing a key twice keeps the last value. Lives inside one encode call (it
// refers to the encoder); one thread.
class KeyedWriter {
public:
  explicit KeyedWriter(Encoder& encoder) : encoder_(encoder), object_(Json::object()) {}

  // Writes the value; an absent std::optional is written as null.
  template <typename T>
  void set(std::string_view key, const T& value) {
    object_[std::string(key)] = encoder_.encode(value);
  }

  // Writes the value when present and leaves the key out otherwise.
  template <typename T>
  void setIfPresent(std::string_view key, const std::optional<T>& value) {
    if (value) set(key, *value);
  }

  void setNull(std::string_view key) { object_[std::string(key)] = nullptr; }

  Json json() && { return std::move(object_); }

private:
  Encoder& encoder_;
  Json object_;
};

}  // namespace platform
