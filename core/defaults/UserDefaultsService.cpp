/*
 * Persists the SDK's values that outlive a launch in the injected user defaults, each under a key
 * text taken from the string table. The remote configuration is wrapped in a StoredEntity with the
 * provider's current date and written as JSON. Loading decodes that JSON and keeps the
 * configuration only when isSameDay finds the stored date on today's calendar day. The login route
 * is stored as its raw text and the app-token flag as a plain bool.
 */
#include "core/defaults/UserDefaultsService.h"

#include <string>
#include <utility>

#include "core/defaults/StoredEntity.h"
#include "core/resources/StringTable.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/json/JSONDecoder.h"
#include "platform/foundation/json/JSONEncoder.h"

namespace morvik {
namespace {

using Plain = StringTable::Plain;

const std::string& key(Plain entry) { return StringTable::text(entry); }

}  // namespace

UserDefaultsService::UserDefaultsService(std::shared_ptr<platform::UserDefaults> userDefaults,
                                         std::shared_ptr<const DateProviderProtocol> dateProvider)
    : userDefaults_(std::move(userDefaults)), dateProvider_(std::move(dateProvider)) {}

void UserDefaultsService::saveRemoteConfig(const RemoteConfig& config) {
  // The date comes from the provider, the same source isSameDay uses for "now", so both sides of
  // the day comparison use one clock.
  const StoredEntity<RemoteConfig> entity{.date = dateProvider_->currentDate(), .info = config};
  auto encoded = platform::JSONEncoder().encode(entity);
  // When encoding fails, value stays empty, and that empty value is what gets set under the key
  // below.
  std::optional<platform::UserDefaultsValue> value;
  if (encoded) {
    value = std::move(encoded).value();
  }
  userDefaults_->set(std::move(value), key(Plain::keysUserdefaultsRemoteConfig));
}

std::optional<RemoteConfig> UserDefaultsService::loadRemoteConfig() const {
  const std::optional<platform::Data> data = userDefaults_->dataForKey(key(Plain::keysUserdefaultsRemoteConfig));
  if (!data) {
    return std::nullopt;
  }
  auto entity = platform::JSONDecoder().decode<StoredEntity<RemoteConfig>>(*data);
  // Comparing with != true rejects both false and nullopt, so a date the calendar cannot place
  // counts as stale. A record that decodes but has no info also loads as nil.
  if (!entity || !entity->info || isSameDay(entity->date) != true) {
    return std::nullopt;
  }
  return std::move(entity).value().info;
}

void UserDefaultsService::saveLoginAuthType(LoginAuthType type) {
  userDefaults_->set(std::string(rawValue(type)), key(Plain::keysUserdefaultsLoginWithAuthType));
}

std::optional<LoginAuthType> UserDefaultsService::loginAuthType() const {
  const std::optional<std::string> text = userDefaults_->stringForKey(key(Plain::keysUserdefaultsLoginWithAuthType));
  // A missing text gives nullopt without parsing; otherwise the result is whatever
  // LoginAuthTypeFromRawValue makes of the text.
  return text ? LoginAuthTypeFromRawValue(*text) : std::nullopt;
}

void UserDefaultsService::setAppTokenHasCalled(bool hasCalled) {
  userDefaults_->set(hasCalled, key(Plain::keysUserdefaultsAppTokenHasCalled));
}

bool UserDefaultsService::appTokenHasCalled() const {
  return userDefaults_->boolForKey(key(Plain::keysUserdefaultsAppTokenHasCalled));
}

std::optional<bool> UserDefaultsService::isSameDay(const platform::Date& date) const {
  using Component = platform::Calendar::Component;
  const platform::Calendar calendar = platform::Calendar::current();
  const auto dayOf = [&calendar](const platform::Date& moment) {
    // Truncates a moment to the start of its day by rebuilding a date from only its year, month
    // and day components. For example, 15:40 and 09:05 of the same local day both map to that
    // day's start and compare equal.
    return calendar.date(calendar.dateComponents({Component::year, Component::month, Component::day}, moment));
  };
  const std::optional<platform::Date> storedDay = dayOf(date);
  const std::optional<platform::Date> today = dayOf(dateProvider_->currentDate());
  if (!storedDay || !today) {
    return std::nullopt;
  }
  return *storedDay == *today;
}

}  // namespace morvik
