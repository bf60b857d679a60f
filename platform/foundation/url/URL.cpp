/*
 * Builds URL values from text. `fromString` parses the reference and keeps it as written when
 * there is no base or it has a scheme; otherwise it resolves it against the base's absolute string
 * and parses the result again. Every accessor reads a span of `components_` out of
 * `absoluteString_`, as written or percent-decoded, so `components_` must always describe that
 * text. `appendingPathComponent` edits `relativeString_` and rebuilds through `fromString` with
 * the same base.
 */
#include "platform/foundation/url/URL.h"

#include <charconv>
#include <utility>

#include "platform/foundation/url/PercentEncoding.h"
#include "platform/foundation/url/URIResolution.h"
#include "platform/swift/FatalError.h"

namespace platform {

// `components` must hold spans of `absoluteString`; with no resolution the two strings are the
// same text.
URL::URL(std::string relativeString, std::shared_ptr<const URL> base, std::string absoluteString,
         URIReference components)
    : relativeString_(std::move(relativeString)),
      base_(std::move(base)),
      absoluteString_(std::move(absoluteString)),
      components_(components) {}

std::optional<URL> URL::fromString(std::string_view string) { return fromString(string, std::nullopt); }

std::optional<URL> URL::fromString(std::string_view string, const std::optional<URL>& base) {
  // Empty text forms no URL, whatever the parser would make of it.
  if (string.empty()) {
    return std::nullopt;
  }
  const std::optional<URIReference> components = URIReference::parse(string);
  if (!components) {
    return std::nullopt;
  }
  // A reference with a scheme is not resolved, but the base is still kept, so `baseURL` and
  // `description` report it.
  if (!base || components->scheme) {
    std::shared_ptr<const URL> sharedBase = base ? std::make_shared<const URL>(*base) : nullptr;
    return URL(std::string(string), std::move(sharedBase), std::string(string), *components);
  }
  std::string resolved = resolveReference(string, *components, base->absoluteString_, base->components_);
  // Parsed again so that `components_` holds spans into the resolved text rather than into the
  // reference.
  const std::optional<URIReference> resolvedComponents = URIReference::parse(resolved);
  if (!resolvedComponents) {
    return std::nullopt;
  }
  return URL(std::string(string), std::make_shared<const URL>(*base), std::move(resolved), *resolvedComponents);
}

std::optional<std::string> URL::writtenComponent(const std::optional<URISpan>& span) const {
  if (!span) {
    return std::nullopt;
  }
  // Spans index `absoluteString_`, never `relativeString_`.
  return std::string(span->in(absoluteString_));
}

std::optional<std::string> URL::decodedComponent(const std::optional<URISpan>& span) const {
  if (!span) {
    return std::nullopt;
  }
  return percentDecodedOrAsWritten(span->in(absoluteString_));
}

std::optional<std::string> URL::scheme() const { return writtenComponent(components_.scheme); }

std::optional<std::string> URL::host() const { return decodedComponent(components_.host); }

std::optional<int> URL::port() const {
  const std::optional<std::string> digits = writtenComponent(components_.port);
  if (!digits || digits->empty()) {
    return std::nullopt;
  }
  int port = 0;
  std::from_chars(digits->data(), digits->data() + digits->size(), port);  // digits up to 65535
  return port;
}

std::string URL::path() const {
  // A reference always has a path span, so the decoded value is always present.
  std::string path = *decodedComponent(components_.path);
  // The trailing "/" goes only when something precedes it: "/a/b/" reads "/a/b", while "/" stays
  // "/".
  if (path.size() > 1 && path.ends_with('/')) {
    path.pop_back();
  }
  return path;
}

std::optional<std::string> URL::query() const { return writtenComponent(components_.query); }

std::optional<std::string> URL::fragment() const { return writtenComponent(components_.fragment); }

std::optional<std::string> URL::user() const { return decodedComponent(components_.user); }

std::optional<std::string> URL::password() const { return decodedComponent(components_.password); }

std::string URL::description() const {
  if (!base_) {
    return absoluteString_;
  }
  return relativeString_ + " -- " + base_->description();
}

std::optional<URL> URL::baseURL() const {
  if (!base_) {
    return std::nullopt;
  }
  return *base_;
}

URL URL::appendingPathComponent(std::string_view component) const {
  // Parses the relative text, because the new URL is built from it and resolved again against the
  // same base.
  const URIReference written = *URIReference::parse(relativeString_);
  const std::string_view path = written.path.in(relativeString_);
  // Every leading "/" is stripped, so "//a" appends as "a".
  while (component.starts_with('/')) {
    component.remove_prefix(1);
  }
  // With neither scheme nor authority nor path, a ":" would turn the first
  // segment into a scheme.
  const bool startsReference = !written.scheme && !written.authority && path.empty();
  constexpr URLAllowedCharacters pathAllowed = URLAllowedCharacters::urlPathAllowed();
  const std::string encoded =
      addingPercentEncoding(component, startsReference ? pathAllowed.removing(":") : pathAllowed);
  const bool needsSeparator = !path.ends_with('/') && (!path.empty() || written.authority);

  // Splices at the path's end so the query and fragment stay after the new segment: "a?q#f" with
  // "b" becomes "a/b?q#f".
  std::string appended = relativeString_.substr(0, written.path.end());
  appended.append(needsSeparator ? "/" : "").append(encoded).append(relativeString_.substr(written.path.end()));
  // Cannot fail: the new path holds only path characters and escapes, and
  // starts neither with "//" nor with a segment holding ":".
  std::optional<URL> url = fromString(appended, baseURL());
  if (!url) {
    fatalError("appendingPathComponent formed no URL");
  }
  return std::move(*url);
}

bool operator==(const URL& left, const URL& right) {
  // Absolute strings are not compared: two URLs that resolve to the same text but are written or
  // based differently are unequal.
  if (left.relativeString_ != right.relativeString_ || (left.base_ == nullptr) != (right.base_ == nullptr)) {
    return false;
  }
  // Both bases absent means equal; otherwise the bases are compared, recursing down the chain.
  return left.base_ == nullptr || *left.base_ == *right.base_;
}

}  // namespace platform
