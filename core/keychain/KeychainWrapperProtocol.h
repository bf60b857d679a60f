#pragma once

#include <optional>
#include <string_view>

#include "platform/foundation/Data.h"

namespace morvik {

// Raw access to the SDK's keychain records: one item per key, its data the
// record's JSON bytes. Every operation addresses the item with the same
// query, so what one writes the others find. No keychain error goes further
// than the answer: a read gives nil, a save or delete false.
class KeychainWrapperProtocol {
public:
  virtual ~KeychainWrapperProtocol() = default;

  // The item's data; nil when there is none or the keychain fails.
  virtual std::optional<platform::Data> read(std::string_view key) const = 0;
  // Replaces the item's data, or adds the item, in one step. On false the
  // previous item is left as it was.
  virtual bool save(const platform::Data& data, std::string_view key) = 0;
  // True when an item was removed.
  virtual bool remove(std::string_view key) = 0;
};

}  // namespace morvik
