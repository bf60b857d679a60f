/*
 * Collects a map of client identifiers to texts from member events. Keys are lower-cased, case
 * collisions are settled between identifiers, and identifiers whose latest value is no text are
 * remembered until a text replaces them.
 */
#include "core/configuration/ClientTexts.h"

#include <algorithm>
#include <utility>

#include "platform/swift/String.h"

namespace morvik {

void ClientTexts::restart() {
  isObject_ = false;
  byClient_.clear();
  mixedCaseKeys_.clear();
  withoutText_.clear();
}

void ClientTexts::beginObject() { isObject_ = true; }

void ClientTexts::addMember(const std::string& clientId) { clientId_ = clientId; }

void ClientTexts::setNoText() {
  // Each identifier is kept at most once, so any number of no-text values is cleared by one later
  // text.
  if (std::find(withoutText_.begin(), withoutText_.end(), clientId_) == withoutText_.end()) {
    withoutText_.push_back(clientId_);
  }
}

void ClientTexts::setText(const std::string& text) {
  if (!withoutText_.empty()) {
    // A later text for the same identifier replaces its earlier no-text value.
    std::erase(withoutText_, clientId_);
  }
  std::string lowercased = platform::lowercased(clientId_);
  const bool isLowercase = lowercased == clientId_;
  const auto [entry, inserted] = byClient_.try_emplace(std::move(lowercased), text);
  if (inserted) {
    if (!isLowercase) {
      mixedCaseKeys_.push_back({entry, clientId_});
    }
    return;
  }
  // Another identifier that lower-cases alike came first, or this one again.
  const auto holder = std::find_if(mixedCaseKeys_.begin(), mixedCaseKeys_.end(),
                                   [entry = entry](const MixedCaseKey& key) { return key.entry == entry; });
  // For example, "AbC" then "abc" share the key "abc"; "abc" is in lower case, so it takes the
  // entry and the mixed-case record is dropped.
  if (holder == mixedCaseKeys_.end()) {
    // The holder is in lower case: it keeps the entry unless this is it again.
    if (isLowercase) {
      entry->second = text;
    }
    return;
  }
  if (isLowercase) {
    entry->second = text;
    mixedCaseKeys_.erase(holder);
  } else if (clientId_ <= holder->clientId) {
    entry->second = text;
    holder->clientId = clientId_;
  }
}

// Moves the map out of an expiring object. The result is nil also when a no-text identifier was
// never followed by a text.
std::optional<std::map<std::string, std::string>> ClientTexts::byClient() && {
  if (!isObject_ || !withoutText_.empty()) {
    return std::nullopt;
  }
  return std::move(byClient_);
}

}  // namespace morvik
