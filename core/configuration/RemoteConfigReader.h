#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/configuration/ClientTexts.h"
#include "core/configuration/RemoteConfig.h"
#include "platform/foundation/json/JSONEvents.h"

namespace morvik {

// Reads one remote configuration from JSON events (the parser's, or a
// value's replayed) in a single pass, under RemoteConfig's lenient rules:
// each member is read on its own and falls back alone, and of members with
// equal keys the last counts, as in an object value. Feed it one whole
// document, then take the configuration. One thread at a time.
class RemoteConfigReader final : public platform::JSONEventHandler {
public:
  RemoteConfigReader();

  RemoteConfig config() &&;

  bool null() override;
  bool boolean(bool value) override;
  bool number_integer(number_integer_t value) override;
  bool number_unsigned(number_unsigned_t value) override;
  bool number_float(number_float_t value, const string_t& text) override;
  bool string(string_t& value) override;
  bool binary(binary_t& value) override;
  bool start_object(std::size_t elements) override;
  bool key(string_t& value) override;
  bool end_object() override;
  bool start_array(std::size_t elements) override;
  bool end_array() override;
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& error) override;

private:
  enum class Value : std::uint8_t { null, boolean, other, text, object, array };
  // What an open container is to the configuration; everything inside a
  // skipped one is ignored.
  enum class Container : std::uint8_t {
    configuration,
    textList,
    clientTexts,
    toggles,
    versions,
    restrictions,
    criticalList,
    skipped,
  };
  // The members of the configuration object that are read.
  enum class Member : std::uint8_t {
    unread,
    blackList,
    toggles,
    versions,
    schemas,
    hostWhiteList,
    webUrl,
    oidcUrlMap,
    updateTime,
    updateTimeMap,
    openIn,
    dialogList,
  };
  enum class Restriction : std::uint8_t { current, warning, critical, unread };

  // A list of texts: absent (missing, null, or of another type where that
  // falls back), read, or spoiled (where another type is a failure).
  struct TextList {
    enum class State : std::uint8_t { absent, read, spoiled };
    State state = State::absent;
    std::vector<std::string> texts;

    void restart();
    // An array came: read its texts.
    void start();
    std::optional<std::vector<std::string>> value() &&;
  };
  // An optional text of the version restrictions, which another type spoils.
  struct OptionalText {
    std::optional<std::string> text;
    bool isSpoiled = false;
  };
  // The version restrictions under "sdk_ios_check".
  enum class IOSRestrictions : std::uint8_t { missing, object, spoiled };

  void value(Value kind, bool flag, const std::string* text);
  Container configurationMember(Value kind, const std::string* text);
  Container versionsMember(Value kind);
  Container restriction(Value kind, const std::string* text);
  static Container listElement(TextList& list, Value kind, const std::string* text);
  void startMember(Member member);
  void startRestriction(Restriction restriction);
  TextList& configurationList();
  ClientTexts& clientTexts();
  std::optional<FeatureToggles> toggles() const;
  std::optional<VersionRestrictions> versionRestrictions() &&;

  std::vector<Container> containers_;
  Member member_ = Member::unread;

  TextList blackList_;
  TextList schemas_;
  TextList hostWhiteList_;
  TextList dialogList_;
  std::optional<std::string> webUrl_;
  std::optional<std::string> updateTime_;
  std::optional<std::string> openIn_;
  ClientTexts oidcUrls_;
  ClientTexts updateTimes_;

  bool togglesIsObject_ = false;
  std::optional<std::size_t> toggle_;
  std::array<std::optional<bool>, 5> toggles_;

  bool versionsIsObject_ = false;
  bool isIOSKey_ = false;
  IOSRestrictions iOS_ = IOSRestrictions::missing;
  Restriction restriction_ = Restriction::unread;
  OptionalText current_;
  OptionalText warning_;
  TextList critical_;
};

}  // namespace morvik
