#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace morvik {

// One member of the configuration that maps client identifiers to texts,
// built as its events arrive: identifiers lower-cased; of keys that
// lower-case alike, the one already in lower case, else the first in sorted
// order (the order an object value keeps). Of equal keys the last member
// counts, as in an object value, and a member that is no text spoils the
// whole map, as a map of texts cannot be read. A value type.
class ClientTexts {
public:
  // The member's key came (again): nothing of it read yet.
  void restart();
  // The member's value is an object.
  void beginObject();
  // A key of that object, whose value follows.
  void addMember(const std::string& clientId);
  // The value of the member last added: a text, or no text.
  void setText(const std::string& text);
  void setNoText();

  // The map, or nothing when the value was no object or held a member that is no text.
  std::optional<std::map<std::string, std::string>> byClient() &&;

private:
  using Entries = std::map<std::string, std::string>;
  // An entry whose key came from an identifier not in lower case, and that identifier.
  struct MixedCaseKey {
    Entries::iterator entry;
    std::string clientId;
  };

  bool isObject_ = false;
  std::string clientId_;
  Entries byClient_;
  // Few: most identifiers come in lower case.
  std::vector<MixedCaseKey> mixedCaseKeys_;
  // The identifiers whose last value is no text; almost always none.
  std::vector<std::string> withoutText_;
};

}  // namespace morvik
