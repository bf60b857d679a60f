#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/PlatformExport.h"

namespace platform {

// Where one component lies in the text of a reference.
struct MORVIK_PLATFORM_EXPORT URISpan {
  std::size_t offset = 0;
  std::size_t length = 0;

  std::string_view in(std::string_view text) const { return text.substr(offset, length); }
  std::size_t end() const { return offset + length; }
};

// The components of one RFC 3986 URI reference, as spans over the text it was
// parsed from: nothing is decoded, case-folded or otherwise normalised, so
// every component reads back exactly as written. The one strict parser of
// the project: anything outside the RFC's grammar does not parse. A plain
// value; it does not own the text it describes.
struct MORVIK_PLATFORM_EXPORT URIReference {
  // Accepts exactly RFC 3986's URI-reference, the empty reference included.
  // Ports are further limited to 0...65535 so that a port always fits the
  // platform's integer port.
  static std::optional<URIReference> parse(std::string_view text);

  std::optional<URISpan> scheme;
  // Everything between "//" and the path; present whenever "//" is.
  std::optional<URISpan> authority;
  std::optional<URISpan> user;
  std::optional<URISpan> password;
  // The host without the brackets of an IP literal.
  std::optional<URISpan> host;
  bool hostIsIPLiteral = false;
  std::optional<URISpan> port;
  URISpan path;
  std::optional<URISpan> query;
  std::optional<URISpan> fragment;
};

}  // namespace platform
