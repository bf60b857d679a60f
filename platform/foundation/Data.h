#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

// A byte buffer, the platform's Data. A value type.
class MORVIK_PLATFORM_EXPORT Data {
public:
  Data() = default;
  explicit Data(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  Data(const void* bytes, std::size_t count)
      : bytes_(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + count) {}

  // The UTF-8 bytes of a text, as `text.data(using: .utf8)` gives them.
  static Data fromString(std::string_view text) { return Data(text.data(), text.size()); }

  // Decodes standard base64 with padding; nil when the text is not base64.
  static std::optional<Data> fromBase64Encoded(std::string_view base64);
  // Standard alphabet, with padding, no line breaks.
  std::string base64EncodedString() const;

  const std::uint8_t* bytes() const { return bytes_.data(); }
  std::size_t count() const { return bytes_.size(); }
  bool isEmpty() const { return bytes_.empty(); }
  const std::vector<std::uint8_t>& byteVector() const { return bytes_; }

  // The bytes as a text, unchecked: callers that need valid UTF-8 check it.
  std::string_view stringView() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

  void append(const Data& other) { bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end()); }
  void append(const void* bytes, std::size_t count) {
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    bytes_.insert(bytes_.end(), first, first + count);
  }

  friend bool operator==(const Data&, const Data&) = default;

private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace platform
