/*
 * Keeps header fields as an ordered vector of name and value pairs, searched linearly without
 * regard to case. `joining` and `add` merge a repeated name into its first field with ", ", and
 * `set` replaces or removes that field. Because every change goes through `find`, no two stored
 * names differ only in case, and the first spelling stays.
 */
#include "platform/foundation/urlsession/HTTPHeaderFields.h"

#include <algorithm>

namespace platform {
namespace {

// Only ASCII "A" to "Z" fold; bytes of 128 and above compare as they are.
constexpr unsigned char foldedASCII(unsigned char character) {
  return character >= 'A' && character <= 'Z' ? static_cast<unsigned char>(character - 'A' + 'a') : character;
}

}  // namespace

bool HTTPHeaderFields::sameName(std::string_view left, std::string_view right) {
  // Names of different lengths are never the same name.
  return std::ranges::equal(left, right,
                            [](unsigned char a, unsigned char b) { return foldedASCII(a) == foldedASCII(b); });
}

HTTPHeaderFields HTTPHeaderFields::joining(Fields fields) {
  HTTPHeaderFields joined;
  joined.fields_.reserve(fields.size());
  for (auto& [name, value] : fields) {
    // "Content-Type: a" then "content-type: b" gives one field "Content-Type: a, b".
    if (const auto found = joined.find(name); found != joined.fields_.end()) {
      found->second.append(", ").append(value);
    } else {
      joined.fields_.emplace_back(std::move(name), std::move(value));
    }
  }
  return joined;
}

HTTPHeaderFields::Fields::iterator HTTPHeaderFields::find(std::string_view name) {
  return std::ranges::find_if(fields_, [name](const auto& field) { return sameName(field.first, name); });
}

HTTPHeaderFields::Fields::const_iterator HTTPHeaderFields::find(std::string_view name) const {
  return std::ranges::find_if(fields_, [name](const auto& field) { return sameName(field.first, name); });
}

std::optional<std::string> HTTPHeaderFields::value(std::string_view name) const {
  const auto found = find(name);
  // Returns a copy of the joined value.
  return found != fields_.end() ? std::optional(found->second) : std::nullopt;
}

void HTTPHeaderFields::set(std::string_view name, std::optional<std::string> value) {
  const auto found = find(name);
  if (!value) {
    if (found != fields_.end()) {
      // Erasing keeps the remaining fields in order.
      fields_.erase(found);
    }
  } else if (found != fields_.end()) {
    found->second = std::move(*value);
  } else {
    // A new name goes last, after every field already present.
    fields_.emplace_back(std::string(name), std::move(*value));
  }
}

void HTTPHeaderFields::add(std::string_view name, const std::string& value) {
  const auto found = find(name);
  if (found != fields_.end()) {
    found->second += ", " + value;
  } else {
    fields_.emplace_back(std::string(name), value);
  }
}

std::map<std::string, std::string> HTTPHeaderFields::dictionary() const {
  // No two names differ only in case, so no field is lost, but the map orders keys by
  // case-sensitive byte order, not the send order.
  return std::map<std::string, std::string>(fields_.begin(), fields_.end());
}

}  // namespace platform
