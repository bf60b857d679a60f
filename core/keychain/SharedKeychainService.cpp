/*
 * Reads the SDK's keychain records through the injected wrapper. Each getter picks an item key,
 * and record() reads that item's bytes and decodes them with JSONDecoder. The app-token and
 * session keys come from the string table, and the button key is the class constant. A missing
 * item and a decoding failure both become nullopt, so callers cannot tell them apart.
 */
#include "core/keychain/SharedKeychainService.h"

#include <utility>

#include "core/resources/StringTable.h"
#include "platform/foundation/json/JSONDecoder.h"

namespace morvik {

SharedKeychainService::SharedKeychainService(std::shared_ptr<KeychainWrapperProtocol> keychain)
    : keychain_(std::move(keychain)) {}

template <typename Record>
std::optional<Record> SharedKeychainService::record(std::string_view key) const {
  const std::optional<platform::Data> data = keychain_->read(key);
  if (!data) {
    return std::nullopt;
  }
  // The decoding error is dropped here without being logged.
  auto decoded = platform::JSONDecoder().decode<Record>(*data);
  if (!decoded) {
    return std::nullopt;
  }
  return std::move(decoded).value();
}

std::optional<AppTokenDataModel> SharedKeychainService::getAppToken() const {
  return record<AppTokenDataModel>(StringTable::text(StringTable::Plain::keysKeychainAppToken));
}

std::optional<SessionIdDataModel> SharedKeychainService::getSessionId() const {
  return record<SessionIdDataModel>(StringTable::text(StringTable::Plain::keysKeychainSessionId));
}

std::optional<PersonalizedButtonData> SharedKeychainService::getPersonalizedButtonData() const {
  return record<PersonalizedButtonData>(personalizedButtonDataKey);
}

}  // namespace morvik
