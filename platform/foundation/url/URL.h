#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PlatformExport.h"
#include "platform/foundation/url/URIReference.h"

namespace platform {

// The platform's URL: one RFC 3986 URI reference, optionally relative to a
// base URL. The text is kept exactly as given and every accessor reads its
// component from it: no case folding, no normalisation, no repair of invalid
// input (which does not form a URL at all). Accessors of a URL with a base
// read the reference resolved against the base.
// An immutable value, safe to share between threads; the base is shared.
class MORVIK_PLATFORM_EXPORT URL {
public:
  // `URL(string:)`: nil for the empty text and for anything that is not an
  // RFC 3986 URI reference; relative references are URLs.
  static std::optional<URL> fromString(std::string_view string);
  // `URL(string:relativeTo:)`: the reference resolved by RFC 3986 section 5
  // (one with a scheme stays as written); `relativeString` stays `string`
  // and `baseURL` is `base`.
  static std::optional<URL> fromString(std::string_view string, const std::optional<URL>& base);

  // Exactly as written, no case folding.
  std::optional<std::string> scheme() const;
  // Percent-decoded (as written when the escapes are not UTF-8), no case
  // folding; an IP literal comes without its brackets, and the port is never
  // part of the host.
  std::optional<std::string> host() const;
  // Nil when absent or empty ("https://h:/").
  std::optional<int> port() const;
  // Percent-decoded, without a trailing "/" unless the path is "/", as the
  // platform reads it; as written when its escapes are not UTF-8.
  std::string path() const;
  // As written, still percent-encoded.
  std::optional<std::string> query() const;
  std::optional<std::string> fragment() const;
  // Percent-decoded (as written when the escapes are not UTF-8).
  std::optional<std::string> user() const;
  std::optional<std::string> password() const;

  // The text given, resolved against the base when there is one.
  const std::string& absoluteString() const { return absoluteString_; }
  // The text given.
  const std::string& relativeString() const { return relativeString_; }
  // The absolute string; "<relative> -- <base>" for a URL with a base.
  std::string description() const;
  std::string debugDescription() const { return description(); }
  std::optional<URL> baseURL() const;

  // The path with `component` added after exactly one "/": a leading "/" of
  // the component and a trailing "/" of the path collapse into it. Characters
  // a path may not hold ("?", "#", space, "%", ...) are percent-encoded, "/"
  // is kept; the query and fragment follow the new path.
  URL appendingPathComponent(std::string_view component) const;

  // Equal texts and equal bases: no two spellings of a URL are equal.
  friend bool operator==(const URL& left, const URL& right);

private:
  URL(std::string relativeString, std::shared_ptr<const URL> base, std::string absoluteString, URIReference components);

  std::optional<std::string> writtenComponent(const std::optional<URISpan>& span) const;
  std::optional<std::string> decodedComponent(const std::optional<URISpan>& span) const;

  std::string relativeString_;
  std::shared_ptr<const URL> base_;
  std::string absoluteString_;
  // Components of `absoluteString_`.
  URIReference components_;
};

}  // namespace platform
