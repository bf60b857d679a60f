#include "platform/foundation/defaults/UserDefaults.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DeviceFolders.h"
#include "platform/foundation/FileLock.h"
#include "platform/foundation/StorageLog.h"
#include "platform/foundation/defaults/UserDefaultsCoding.h"

namespace platform {
namespace {

using Values = std::map<std::string, UserDefaultsValue, std::less<>>;

// The lock file sits beside the domain file: "prefs.json" is locked through "prefs.json.lock".
std::filesystem::path lockFileOf(const std::filesystem::path& file) { return file.string() + ".lock"; }

// The domain as the file holds it now, read under its lock: empty when the
// file is missing, or damaged (set aside first); nil when it cannot be read,
// or a damaged one cannot be set aside.
std::optional<nlohmann::json> readDomainLocked(const std::filesystem::path& file) {
  // A read error other than unreadable, such as a missing file, counts as an empty domain.
  const auto contents = AtomicFile::read(file);
  if (!contents) {
    if (contents.error() == AtomicFile::ReadError::unreadable) {
      logStorageFault("defaults", "cannot read " + file.string());
      return std::nullopt;
    }
    return nlohmann::json::object();
  }
  // Parsing without exceptions yields a discarded value on bad text. That fails is_object just as
  // valid JSON that is not an object does, so both are set aside as damaged.
  auto domain = nlohmann::json::parse(contents.value(), nullptr, false);
  if (domain.is_object()) {
    return domain;
  }
  if (!AtomicFile::setAside(file)) {
    logStorageFault("defaults", file.string() + " is damaged and cannot be set aside; left unchanged");
    return std::nullopt;
  }
  logStorageFault("defaults", file.string() + " is damaged; set aside, starting empty");
  return nlohmann::json::object();
}

// The values of the domain that can be read; the others are logged when asked.
Values decodeDomain(const nlohmann::json& domain, const std::filesystem::path& file, bool logDropped) {
  // Undecodable entries are skipped without failing the whole domain, so one bad value loses only
  // its own key.
  Values values;
  for (const auto& [key, tagged] : domain.items()) {
    auto value = decodeUserDefaultsValue(tagged);
    if (value) {
      values.emplace(key, std::move(value).value());
    } else if (logDropped) {
      logStorageFault("defaults", "dropped the value of \"" + key + "\" in " + file.string() + ": " + value.error());
    }
  }
  return values;
}

// The domain when first read: temporaries of interrupted writes removed.
Values openDomain(const std::filesystem::path& file) {
  std::error_code error;
  // With no folder there is no file to read, so the domain starts empty without creating the
  // folder or taking the lock; storeChangesLocked creates it on the first change.
  if (!std::filesystem::is_directory(file.parent_path(), error)) {
    return {};
  }
  const FileLock lock(lockFileOf(file), FileLock::Access::exclusive);
  if (!lock.isHeld()) {
    logStorageFault("defaults", "cannot lock " + lockFileOf(file).string() + "; starting empty");
    return {};
  }
  // Leftovers of interrupted atomic writes are cleared while the lock keeps other processes from
  // writing.
  AtomicFile::removeStaleTemporaries(file);
  const auto domain = readDomainLocked(file);
  return domain ? decodeDomain(*domain, file, true) : Values();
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

// The first call builds the object from the home folder and application identifier; later calls
// share it until resetStandardForTesting.
std::shared_ptr<UserDefaults> UserDefaults::standard() {
  auto& standard = standardDefaults();
  std::lock_guard lock(standard.mutex);
  if (!standard.defaults) {
    const auto file =
        DeviceFolders::home() / "Library" / "Preferences" / (DeviceFolders::applicationIdentifier() + ".json");
    standard.defaults = std::make_shared<UserDefaults>(file);
  }
  return standard.defaults;
}

void UserDefaults::resetStandardForTesting() {
  auto& standard = standardDefaults();
  std::lock_guard lock(standard.mutex);
  // Holders of the old pointer keep using it; only later standard() calls get a freshly read
  // object.
  standard.defaults.reset();
}

// values_ is read from file_ in the initializer list, which relies on file_ being declared before
// values_.
UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)), values_(openDomain(file_)) {}

void UserDefaults::set(std::optional<UserDefaultsValue> value, std::string_view key) {
  std::lock_guard lock(mutex_);
  // A newer change to the same key replaces a pending one, so only the latest value per key is
  // written.
  unsavedChanges_.insert_or_assign(std::string(key), std::move(value));
  storeChangesLocked();
}

void UserDefaults::removeObjectForKey(std::string_view key) { set(std::nullopt, key); }

// Reads memory only. It holds the file as last read or written, plus any changes that could not be
// stored.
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
  // Only an exact type match is returned; a stored string is not turned into Data.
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

// Texts, data and dates read as false, as does a missing key.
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

void UserDefaults::storeChangesLocked() {
  // Written once for both targets: the value map, which takes values as they are, and the JSON
  // domain, which takes each value encoded.
  const auto applyChanges = [this](auto& target, const auto& encode) {
    for (const auto& [key, value] : unsavedChanges_) {
      if (value) {
        target[key] = encode(*value);
      } else {
        target.erase(key);
      }
    }
  };
  // Applies the changes to values_ but keeps unsavedChanges_, so they are written on the next
  // successful store.
  const auto keepInMemory = [this, &applyChanges] {
    applyChanges(values_, [](const UserDefaultsValue& value) { return value; });
  };
  if (!AtomicFile::createPrivateDirectories(file_.parent_path())) {
    logStorageFault("defaults", "cannot create " + file_.parent_path().string() + "; the change stays in memory");
    keepInMemory();
    return;
  }
  const FileLock lock(lockFileOf(file_), FileLock::Access::exclusive);
  // If the lock is not held, the file is not read at all.
  std::optional<nlohmann::json> domain = lock.isHeld() ? readDomainLocked(file_) : std::nullopt;
  if (!domain) {
    logStorageFault("defaults", "cannot update " + file_.string() + "; the change stays in memory");
    keepInMemory();
    return;
  }
  const nlohmann::json before = *domain;
  applyChanges(*domain, encodeUserDefaultsValue);
  // Invalid UTF-8 in texts becomes U+FFFD instead of throwing during dump.
  const auto text = domain->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // When the changes leave the file's domain as it was, no write is needed and they count as
  // stored.
  if (*domain == before || AtomicFile::write(file_, text)) {
    unsavedChanges_.clear();
  } else {
    logStorageFault("defaults", "cannot write " + file_.string() + "; the previous file stays");
  }
  // Memory is rebuilt from the domain as changed here, which also brings in keys other processes
  // wrote. This happens even when the write failed, since the domain already holds the changes;
  // dropped values are not logged again.
  values_ = decodeDomain(*domain, file_, false);
}

}  // namespace platform
