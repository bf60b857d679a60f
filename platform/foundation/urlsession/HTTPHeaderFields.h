#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

// HTTP header fields as requests and responses keep them: names compare
// without regard to case, the first spelling of a name is kept, and the
// order of first appearance is the order they are sent in. A value type.
class MORVIK_PLATFORM_EXPORT HTTPHeaderFields {
public:
  using Fields = std::vector<std::pair<std::string, std::string>>;

  HTTPHeaderFields() = default;
  // Whether two field names are the same name: ASCII, without regard to case.
  static bool sameName(std::string_view left, std::string_view right);
  // Repeated names are joined into one field with ", ", as the platform does.
  static HTTPHeaderFields joining(Fields fields);

  std::optional<std::string> value(std::string_view name) const;
  // Replaces the field (nil removes it).
  void set(std::string_view name, std::optional<std::string> value);
  // Adds to the field with ", ", or adds the field.
  void add(std::string_view name, const std::string& value);

  const Fields& fields() const { return fields_; }
  std::map<std::string, std::string> dictionary() const;
  bool isEmpty() const { return fields_.empty(); }

  friend bool operator==(const HTTPHeaderFields&, const HTTPHeaderFields&) = default;

private:
  Fields::iterator find(std::string_view name);
  Fields::const_iterator find(std::string_view name) const;

  Fields fields_;
};

}  // namespace platform
