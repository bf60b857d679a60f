#include "platform/foundation/defaults/UserDefaults.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DeviceFolders.h"
#include "platform/foundation/StorageLog.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// On disk every value is an object with one member named after its type:
// {"bool": true}, {"int": 3}, {"double": 0.5}, {"string": "…"},
// {"data": "<base64>"}, {"date": <seconds since 2001-01-01>}.
nlohmann::json encode(const UserDefaultsValue& value) {
  struct Encoder {
    nlohmann::json operator()(bool flag) const { return {{"bool", flag}}; }
    nlohmann::json operator()(std::int64_t number) const { return {{"int", number}}; }
    nlohmann::json operator()(double number) const { return {{"double", number}}; }
    nlohmann::json operator()(const std::string& text) const { return {{"string", text}}; }
    nlohmann::json operator()(const Data& data) const { return {{"data", data.base64EncodedString()}}; }
    nlohmann::json operator()(const Date& date) const {
      return {{"date", date.timeIntervalSinceReferenceDate()}};
    }
  };
  return std::visit(Encoder{}, value);
}

std::optional<UserDefaultsValue> decode(const nlohmann::json& tagged) {
  if (!tagged.is_object() || tagged.size() != 1) {
    return std::nullopt;
  }
  const auto member = tagged.begin();
  const std::string& type = member.key();
  const nlohmann::json& value = member.value();
  if (type == "bool" && value.is_boolean()) {
    return value.get<bool>();
  }
  if (type == "int" && value.is_number_integer()) {
    return value.get<std::int64_t>();
  }
  if (type == "double" && value.is_number()) {
    return value.get<double>();
  }
  if (type == "string" && value.is_string()) {
    return value.get<std::string>();
  }
  if (type == "data" && value.is_string()) {
    if (auto data = Data::fromBase64Encoded(value.get<std::string>())) {
      return std::move(*data);
    }
  }
  if (type == "date" && value.is_number()) {
    return Date::fromTimeIntervalSinceReferenceDate(value.get<double>());
  }
  return std::nullopt;
}

std::map<std::string, UserDefaultsValue, std::less<>> readDomain(const std::filesystem::path& file) {
  std::map<std::string, UserDefaultsValue, std::less<>> values;
  const auto contents = AtomicFile::read(file);
  if (!contents) {
    if (contents.error() == AtomicFile::ReadError::unreadable) {
      logStorageFault("defaults", "cannot read " + file.string());
    }
    return values;
  }
  const auto domain = nlohmann::json::parse(contents.value(), nullptr, false);
  if (!domain.is_object()) {
    logStorageFault("defaults", file.string() + " is damaged; set aside, starting empty");
    AtomicFile::setAside(file);
    return values;
  }
  for (const auto& [key, tagged] : domain.items()) {
    if (auto value = decode(tagged)) {
      values.emplace(key, std::move(*value));
    } else {
      logStorageFault("defaults", "dropped the unreadable value of \"" + key + "\" in " + file.string());
    }
  }
  return values;
}

struct StandardDefaults {
  std::mutex mutex;
  std::shared_ptr<UserDefaults> defaults;
};

StandardDefaults& standardDefaults() {
  static auto* instance = new StandardDefaults;  // left alive for threads still running at exit
  return *instance;
}

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard() {
  auto& standard = standardDefaults();
  std::lock_guard lock(standard.mutex);
  if (!standard.defaults) {
    const auto file = DeviceFolders::home() / "Library" / "Preferences" /
                      (DeviceFolders::applicationIdentifier() + ".json");
    standard.defaults = std::make_shared<UserDefaults>(file);
  }
  return standard.defaults;
}

void UserDefaults::resetStandardForTesting() {
  auto& standard = standardDefaults();
  std::lock_guard lock(standard.mutex);
  standard.defaults.reset();
}

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)), values_(readDomain(file_)) {}

void UserDefaults::set(std::optional<UserDefaultsValue> value, std::string_view key) {
  std::lock_guard lock(mutex_);
  if (value) {
    values_.insert_or_assign(std::string(key), std::move(*value));
  } else if (const auto found = values_.find(key); found != values_.end()) {
    values_.erase(found);
  } else {
    return;
  }
  writeLocked();
}

void UserDefaults::removeObjectForKey(std::string_view key) { set(std::nullopt, key); }

std::optional<UserDefaultsValue> UserDefaults::objectForKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  if (found == values_.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::optional<Data> UserDefaults::dataForKey(std::string_view key) const {
  const auto value = objectForKey(key);
  if (const auto* data = value ? std::get_if<Data>(&*value) : nullptr) {
    return *data;
  }
  return std::nullopt;
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
  const auto value = objectForKey(key);
  if (const auto* text = value ? std::get_if<std::string>(&*value) : nullptr) {
    return *text;
  }
  return std::nullopt;
}

bool UserDefaults::boolForKey(std::string_view key) const {
  const auto value = objectForKey(key);
  if (!value) {
    return false;
  }
  if (const auto* flag = std::get_if<bool>(&*value)) {
    return *flag;
  }
  if (const auto* number = std::get_if<std::int64_t>(&*value)) {
    return *number != 0;
  }
  if (const auto* number = std::get_if<double>(&*value)) {
    return *number != 0;
  }
  return false;
}

void UserDefaults::writeLocked() const {
  nlohmann::json domain = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    domain[key] = encode(value);
  }
  const auto text = domain.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!AtomicFile::write(file_, text)) {
    logStorageFault("defaults", "cannot write " + file_.string() + "; the previous file stays");
  }
}

}  // namespace platform
