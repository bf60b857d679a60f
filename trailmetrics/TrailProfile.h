#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace trailmetrics {

// Who the events are about: every attribute is absent (beta features off)
// unless the owner sets it. Each event takes a copy of the attributes when it
// is queued, so a later change (a new user login id) never relabels events
// already waiting for upload.
// Thread-safe; shared by its owner and the client it was built into.
class TrailProfile {
public:
  struct Attributes {
    std::optional<std::string> applicationLanguage{};
    std::optional<std::string> clientBlock{};
    std::optional<std::string> hashedUserId{};
    std::optional<std::string> hashedDeviceId{};
    std::optional<std::string> userLoginId{};
    bool betaFeatures = false;

    friend bool operator==(const Attributes&, const Attributes&) = default;
  };

  TrailProfile() = default;
  explicit TrailProfile(Attributes attributes) : attributes_(std::move(attributes)) {}

  Attributes attributes() const;

  std::optional<std::string> userLoginId() const;
  void setUserLoginId(std::optional<std::string> userLoginId);

private:
  mutable std::mutex mutex_;
  Attributes attributes_;
};

}  // namespace trailmetrics
