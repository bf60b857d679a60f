#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/PlatformExport.h"
#include "platform/foundation/CharacterSet.h"

namespace platform {

// Reads numbers from the front of a text, as the platform's Scanner does:
// each scan first skips whitespace and newlines, then advances past what it
// read; a failed scan leaves the position where it was. A value type; not
// for concurrent use.
class MORVIK_PLATFORM_EXPORT Scanner {
public:
  explicit Scanner(std::string text) : text_(std::move(text)) {}

  // An unsigned hexadecimal number with an optional "0x" or "0X" before it,
  // read up to the first character that is not a hexadecimal digit; nothing
  // when no digit is there. Too many digits give UINT64_MAX and are all read.
  std::optional<std::uint64_t> scanHexInt64();

  // Byte offset of the next character to read.
  std::size_t currentIndex() const { return position_; }

private:
  std::string text_;
  std::size_t position_ = 0;
  CharacterSet charactersToBeSkipped_ = CharacterSet::whitespacesAndNewlines();
};

}  // namespace platform
