/*
 * Turns a stream of JSON events into a RemoteConfig in one pass. containers_ is a stack with one
 * entry per open object or array, telling what that container means to the configuration. key
 * records which member, toggle or restriction the next value belongs to. value routes each value
 * by the top of the stack, stores texts and flags in per-member state, and pushes the kind of
 * container a nested object or array opens. Each key resets its member's state first, so a
 * repeated key replaces the earlier value; config then applies fallbacks and URL checks and hands
 * everything to RemoteConfig::make.
 */
#include "core/configuration/RemoteConfigReader.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/configuration/DecimalInteger.h"
#include "core/configuration/RemoteConfigKeys.h"

namespace morvik {
namespace {

namespace keys = remote_config_keys;

// In the order of RemoteConfigReader::toggles_.
constexpr std::array<std::string_view, 5> toggleKeys = {
    keys::webViewToggle, keys::oidc2AppToggle, keys::sessionIdToggle, keys::appTokenToggle, keys::app2AppDialogToggle};

}  // namespace

// Eight levels cover the deepest nesting that is read (configuration, versions, restrictions,
// critical list) with room for skipped containers below; deeper documents still grow the stack.
RemoteConfigReader::RemoteConfigReader() { containers_.reserve(8); }

void RemoteConfigReader::TextList::restart() {
  state = State::absent;
  texts.clear();
}

void RemoteConfigReader::TextList::start() {
  state = State::read;
  // Client lists run to a few dozen entries; growing from one would move them again and again.
  texts.reserve(16);
}

// Only a list whose array was read gives texts. An absent list and a spoiled configuration list
// both give nothing, which config passes on as nil or as an empty list.
std::optional<std::vector<std::string>> RemoteConfigReader::TextList::value() && {
  if (state != State::read) {
    return std::nullopt;
  }
  return std::move(texts);
}

bool RemoteConfigReader::null() {
  value(Value::null, false, nullptr);
  return true;
}

bool RemoteConfigReader::boolean(bool flag) {
  value(Value::boolean, flag, nullptr);
  return true;
}

bool RemoteConfigReader::number_integer(number_integer_t) {
  value(Value::other, false, nullptr);
  return true;
}

bool RemoteConfigReader::number_unsigned(number_unsigned_t) {
  value(Value::other, false, nullptr);
  return true;
}

bool RemoteConfigReader::number_float(number_float_t, const string_t&) {
  value(Value::other, false, nullptr);
  return true;
}

bool RemoteConfigReader::string(string_t& text) {
  value(Value::text, false, &text);
  return true;
}

bool RemoteConfigReader::binary(binary_t&) {
  value(Value::other, false, nullptr);
  return true;
}

bool RemoteConfigReader::start_object(std::size_t) {
  value(Value::object, false, nullptr);
  return true;
}

bool RemoteConfigReader::start_array(std::size_t) {
  value(Value::array, false, nullptr);
  return true;
}

// Closing an object or array pops the entry its opening pushed; value pushes one for every object
// or array, so the stack stays balanced.
bool RemoteConfigReader::end_object() {
  containers_.pop_back();
  return true;
}

bool RemoteConfigReader::end_array() {
  containers_.pop_back();
  return true;
}

// Returning false asks the parser to stop at the first syntax error.
bool RemoteConfigReader::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
  return false;
}

bool RemoteConfigReader::key(string_t& name) {
  switch (containers_.back()) {
    case Container::configuration: {
      static constexpr std::pair<std::string_view, Member> members[] = {
          {keys::blackList, Member::blackList},         {keys::toggles, Member::toggles},
          {keys::versions, Member::versions},           {keys::schemas, Member::schemas},
          {keys::hostWhiteList, Member::hostWhiteList}, {keys::webUrl, Member::webUrl},
          {keys::oidcUrlMap, Member::oidcUrlMap},       {keys::updateTime, Member::updateTime},
          {keys::updateTimeMap, Member::updateTimeMap}, {keys::openIn, Member::openIn},
          {keys::dialogList, Member::dialogList}};
      const auto* member = std::find_if(std::begin(members), std::end(members),
                                        [&name](const auto& entry) { return entry.first == name; });
      // An unknown key marks the member unread, so its value is skipped along with any containers
      // nested in it.
      startMember(member == std::end(members) ? Member::unread : member->second);
      break;
    }
    case Container::clientTexts:
      clientTexts().addMember(name);
      break;
    case Container::toggles: {
      const auto* toggle = std::find(toggleKeys.begin(), toggleKeys.end(), name);
      // A repeated toggle key clears its slot before the new value. A non-Bool repeat therefore
      // leaves the slot empty and rejects the whole set. An unknown key clears toggle_, so its
      // value is dropped.
      toggle_.reset();
      if (toggle != toggleKeys.end()) {
        toggle_ = static_cast<std::size_t>(toggle - toggleKeys.begin());
        toggles_[*toggle_].reset();
      }
      break;
    }
    case Container::versions:
      // Only the platform key is read. A repeat of it starts over as missing until its value
      // comes.
      isIOSKey_ = name == keys::iOSVersions;
      if (isIOSKey_) {
        iOS_ = IOSRestrictions::missing;
      }
      break;
    case Container::restrictions:
      startRestriction(name == keys::currentVersion     ? Restriction::current
                       : name == keys::warningVersion   ? Restriction::warning
                       : name == keys::criticalVersions ? Restriction::critical
                                                        : Restriction::unread);
      break;
    case Container::textList:
    case Container::criticalList:
    case Container::skipped:
      break;
  }
  return true;
}

void RemoteConfigReader::value(Value kind, bool flag, const std::string* text) {
  // With the stack empty, the value is the document itself. A scalar document pushes nothing and
  // yields the all-default configuration, and an array document is skipped whole.
  if (containers_.empty()) {
    // The document itself: only an object is a configuration.
    if (kind == Value::object) {
      containers_.push_back(Container::configuration);
    } else if (kind == Value::array) {
      containers_.push_back(Container::skipped);
    }
    return;
  }
  // Anything not routed below opens a skipped container, so unexpected nesting is ignored, e.g. an
  // object given as a client map value.
  Container opened = Container::skipped;
  switch (containers_.back()) {
    case Container::configuration:
      opened = configurationMember(kind, text);
      break;
    case Container::textList:
      opened = listElement(configurationList(), kind, text);
      break;
    case Container::clientTexts:
      if (kind == Value::text) {
        clientTexts().setText(*text);
      } else {
        clientTexts().setNoText();
      }
      break;
    case Container::toggles:
      // A Bool fills the current toggle's slot; any other type leaves it empty, and toggles() then
      // rejects the whole set.
      if (toggle_ && kind == Value::boolean) {
        toggles_[*toggle_] = flag;
      }
      break;
    case Container::versions:
      opened = versionsMember(kind);
      break;
    case Container::restrictions:
      opened = restriction(kind, text);
      break;
    case Container::criticalList:
      opened = listElement(critical_, kind, text);
      break;
    case Container::skipped:
      break;
  }
  if (kind == Value::object || kind == Value::array) {
    containers_.push_back(opened);
  }
}

RemoteConfigReader::Container RemoteConfigReader::configurationMember(Value kind, const std::string* text) {
  // Each member keeps only its expected type; any other type leaves the state startMember cleared,
  // so that member alone takes its default. For example, "openIn": 3 leaves openIn_ empty, and
  // config picks browser.
  switch (member_) {
    case Member::blackList:
    case Member::schemas:
    case Member::hostWhiteList:
    case Member::dialogList:
      if (kind == Value::array) {
        configurationList().start();
        return Container::textList;
      }
      break;
    case Member::toggles:
      if (kind == Value::object) {
        togglesIsObject_ = true;
        return Container::toggles;
      }
      break;
    case Member::versions:
      if (kind == Value::object) {
        versionsIsObject_ = true;
        return Container::versions;
      }
      break;
    case Member::oidcUrlMap:
    case Member::updateTimeMap:
      if (kind == Value::object) {
        clientTexts().beginObject();
        return Container::clientTexts;
      }
      break;
    case Member::webUrl:
      if (kind == Value::text) webUrl_ = *text;
      break;
    case Member::updateTime:
      if (kind == Value::text) updateTime_ = *text;
      break;
    case Member::openIn:
      if (kind == Value::text) openIn_ = *text;
      break;
    case Member::unread:
      break;
  }
  return Container::skipped;
}

RemoteConfigReader::Container RemoteConfigReader::versionsMember(Value kind) {
  if (!isIOSKey_) {
    return Container::skipped;
  }
  // An object under the platform key starts fresh restrictions, so a repeated key keeps only the
  // last object. Any other type, null included, spoils them, and versionRestrictions() gives none.
  if (kind == Value::object) {
    iOS_ = IOSRestrictions::object;
    current_ = {};
    warning_ = {};
    critical_.restart();
    return Container::restrictions;
  }
  iOS_ = IOSRestrictions::spoiled;
  return Container::skipped;
}

RemoteConfigReader::Container RemoteConfigReader::restriction(Value kind, const std::string* text) {
  // current and warning take a text, keep nothing for null, and are spoiled by any other type.
  // critical takes an array of texts, and null leaves it absent.
  if (restriction_ == Restriction::current || restriction_ == Restriction::warning) {
    OptionalText& version = restriction_ == Restriction::current ? current_ : warning_;
    if (kind == Value::text) {
      version.text = *text;
    } else if (kind != Value::null) {
      version.isSpoiled = true;
    }
  } else if (restriction_ == Restriction::critical) {
    if (kind == Value::array) {
      critical_.start();
      return Container::criticalList;
    }
    if (kind != Value::null) {
      critical_.state = TextList::State::spoiled;
    }
  }
  return Container::skipped;
}

RemoteConfigReader::Container RemoteConfigReader::listElement(TextList& list, Value kind, const std::string* text) {
  // Once a list is spoiled its remaining elements are ignored. A non-text element, e.g. 2 in ["a",
  // 2, "b"], spoils the list, so "a" is lost as well.
  if (list.state != TextList::State::read) {
    return Container::skipped;
  }
  if (kind == Value::text) {
    list.texts.push_back(*text);
  } else {
    list.state = TextList::State::spoiled;
  }
  return Container::skipped;
}

// Called for every key of the configuration object; clearing the member's state here is what makes
// the last of equal keys count.
void RemoteConfigReader::startMember(Member member) {
  member_ = member;
  switch (member) {
    case Member::blackList:
    case Member::schemas:
    case Member::hostWhiteList:
    case Member::dialogList:
      configurationList().restart();
      break;
    case Member::toggles:
      togglesIsObject_ = false;
      toggles_.fill(std::nullopt);
      break;
    case Member::versions:
      versionsIsObject_ = false;
      iOS_ = IOSRestrictions::missing;
      break;
    case Member::oidcUrlMap:
    case Member::updateTimeMap:
      clientTexts().restart();
      break;
    case Member::webUrl:
      webUrl_.reset();
      break;
    case Member::updateTime:
      updateTime_.reset();
      break;
    case Member::openIn:
      openIn_.reset();
      break;
    case Member::unread:
      break;
  }
}

void RemoteConfigReader::startRestriction(Restriction restriction) {
  restriction_ = restriction;
  switch (restriction) {
    case Restriction::current:
      current_ = {};
      break;
    case Restriction::warning:
      warning_ = {};
      break;
    case Restriction::critical:
      critical_.restart();
      break;
    case Restriction::unread:
      break;
  }
}

// Only called while member_ is one of the four list members, which stays set while the list's
// elements come; any other member maps to the dialog list.
RemoteConfigReader::TextList& RemoteConfigReader::configurationList() {
  switch (member_) {
    case Member::blackList:
      return blackList_;
    case Member::schemas:
      return schemas_;
    case Member::hostWhiteList:
      return hostWhiteList_;
    default:
      return dialogList_;
  }
}

ClientTexts& RemoteConfigReader::clientTexts() { return member_ == Member::oidcUrlMap ? oidcUrls_ : updateTimes_; }

std::optional<FeatureToggles> RemoteConfigReader::toggles() const {
  // A partial set, e.g. four Bools and one string, gives no toggles, and make then uses the
  // default switches.
  if (!togglesIsObject_ || !std::all_of(toggles_.begin(), toggles_.end(), [](auto flag) { return flag.has_value(); })) {
    return std::nullopt;
  }
  return FeatureToggles{.isWebViewEnabledFlag = *toggles_[0],
                        .isOIDC2AppEnabledFlag = *toggles_[1],
                        .isSessionIdEnabledFlag = *toggles_[2],
                        .isMorvikIDAppTokenEnabledFlag = *toggles_[3],
                        .isApp2AppDialogEnabledFlag = *toggles_[4]};
}

std::optional<VersionRestrictions> RemoteConfigReader::versionRestrictions() && {
  // A missing or spoiled platform entry, or any spoiled field, gives no restrictions; fields that
  // are simply absent from the object stay nil.
  if (!versionsIsObject_ || iOS_ != IOSRestrictions::object || current_.isSpoiled || warning_.isSpoiled ||
      critical_.state == TextList::State::spoiled) {
    return std::nullopt;
  }
  return VersionRestrictions{.current = std::move(current_.text),
                             .warning = std::move(warning_.text),
                             .criticalList = std::move(critical_).value()};
}

RemoteConfig RemoteConfigReader::config() && {
  std::optional<std::string> webUrl = std::move(webUrl_);
  if (webUrl && !RemoteConfig::isValidUrl(*webUrl)) {
    webUrl.reset();
  }
  std::map<std::string, std::string> urls =
      std::move(oidcUrls_).byClient().value_or(std::map<std::string, std::string>{});
  // URLs that fail the check are dropped one by one, and the rest of the map stays.
  std::erase_if(urls, [](const auto& entry) { return !RemoteConfig::isValidUrl(entry.second); });
  std::map<std::string, int> times;
  if (auto texts = std::move(updateTimes_).byClient()) {
    // Entries are moved out node by node, so keys are not copied. Ascending order lets each insert
    // hint at the end. A text that decimalInteger rejects drops only its own client.
    while (!texts->empty()) {
      auto entry = texts->extract(texts->begin());
      if (const auto time = decimalInteger(entry.mapped())) {
        times.emplace_hint(times.end(), std::move(entry.key()), *time);
      }
    }
  }
  const MVKOpenInType openIn =
      openIn_ ? MVKOpenInTypeFromRawValue(*openIn_).value_or(MVKOpenInType::browser) : MVKOpenInType::browser;
  const std::optional<int> updateTime = updateTime_ ? decimalInteger(*updateTime_) : std::nullopt;
  // Each argument moves out a different member, so the unspecified order of their evaluation does
  // not matter. Missing schema and dialog lists become empty, while a missing blacklist or host
  // whitelist stays nil.
  return RemoteConfig::make(std::move(blackList_).value(), toggles(), std::move(*this).versionRestrictions(),
                            std::move(schemas_).value().value_or(std::vector<std::string>{}), openIn,
                            std::move(hostWhiteList_).value(), std::move(webUrl), std::move(urls), updateTime,
                            std::move(times), std::move(dialogList_).value().value_or(std::vector<std::string>{}));
}

}  // namespace morvik
