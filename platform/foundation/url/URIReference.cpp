/*
 * Checks a URI reference against RFC 3986 and records where each component lies, in one
 * left-to-right pass. parse takes the scheme, then an authority after "//", then the path, query
 * and fragment, each ending at the first of its delimiters. Each component is checked against its
 * own character table; percent escapes are accepted as "%" and two hexadecimal digits but not
 * decoded. The authority is split further into user, password, host and port, and bracketed hosts
 * are checked as IPv6 or IPvFuture literals. Any failed check makes parse return nothing.
 */
#include "platform/foundation/url/URIReference.h"

#include <algorithm>

#include "platform/foundation/url/URLAllowedCharacters.h"

namespace platform {
namespace {

using uri_characters::kAlpha;
using uri_characters::kDigit;
using uri_characters::kHexDigit;
using uri_characters::kPathCharacter;
using uri_characters::kSubDelimiters;
using uri_characters::kUnreserved;

constexpr URLAllowedCharacters kAlphas = URLAllowedCharacters(kAlpha);
constexpr URLAllowedCharacters kSchemeCharacters = kAlphas.adding(kDigit).adding("+-.");
constexpr URLAllowedCharacters kUserInfoCharacters = kUnreserved.adding(kSubDelimiters).adding(":");
constexpr URLAllowedCharacters kRegisteredNameCharacters = kUnreserved.adding(kSubDelimiters);
constexpr URLAllowedCharacters kPathCharacters = kPathCharacter.adding("/");
constexpr URLAllowedCharacters kQueryCharacters = kPathCharacter.adding("/?");
constexpr URLAllowedCharacters kFutureAddressCharacters = kUnreserved.adding(kSubDelimiters).adding(":");
constexpr URLAllowedCharacters kHexDigits = URLAllowedCharacters(kHexDigit);
constexpr URLAllowedCharacters kDigits = URLAllowedCharacters(kDigit);
// A scheme is only looked for before the first of these, so "a/b:c" has no scheme.
constexpr URLAllowedCharacters kSchemeEnd = URLAllowedCharacters(":/?#");
constexpr URLAllowedCharacters kAuthorityEnd = URLAllowedCharacters("/?#");
constexpr URLAllowedCharacters kPathEnd = URLAllowedCharacters("?#");

constexpr unsigned kLargestPort = 65535;

// The first position from `position` on that holds one of the characters, or
// npos: one table look-up a character, where find_first_of searches the set.
std::size_t findFirst(std::string_view text, const URLAllowedCharacters& characters, std::size_t position = 0) {
  for (; position < text.size(); ++position) {
    if (characters.contains(text[position])) {
      return position;
    }
  }
  return std::string_view::npos;
}

bool allOf(std::string_view text, const URLAllowedCharacters& allowed) {
  for (const char character : text) {
    if (!allowed.contains(character)) {
      return false;
    }
  }
  return true;
}

// Characters of `allowed` and "%" followed by two hexadecimal digits.
bool isEncodedComponent(std::string_view text, const URLAllowedCharacters& allowed) {
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (text[index] == '%') {
      // A "%" needs two more characters inside the text, so "ab%4" and "%g0" both fail; the loop
      // then skips the two digits.
      if (index + 2 >= text.size() || !kHexDigits.contains(text[index + 1]) || !kHexDigits.contains(text[index + 2])) {
        return false;
      }
      index += 2;
    } else if (!allowed.contains(text[index])) {
      return false;
    }
  }
  return true;
}

// dec-octet: 0 to 255 without leading zeros.
bool isDecimalOctet(std::string_view text) {
  // Rejects empty text, more than three characters, non-digits and leading zeros such as "01"; a
  // lone "0" passes, and the value check rules out 256 to 999.
  if (text.empty() || text.size() > 3 || !allOf(text, kDigits) || (text.size() > 1 && text[0] == '0')) {
    return false;
  }
  unsigned value = 0;
  for (const char digit : text) {
    value = value * 10 + static_cast<unsigned>(digit - '0');
  }
  return value <= 255;
}

bool isIPv4Address(std::string_view text) {
  // Three dotted octets are taken, then the rest must be the fourth: "1.2.3" fails at its third
  // search for a dot, and "1.2.3.4.5" fails because "4.5" is no octet.
  for (int octet = 0; octet < 3; ++octet) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || !isDecimalOctet(text.substr(0, dot))) {
      return false;
    }
    text.remove_prefix(dot + 1);
  }
  return isDecimalOctet(text);
}

// Counts the 16-bit pieces of one side of "::" (or of the whole address),
// or returns -1 when the side is malformed. Only the address's last piece may
// be a dotted IPv4 address, worth two pieces.
int countIPv6Pieces(std::string_view side, bool mayEndInIPv4) {
  if (side.empty()) {
    return 0;
  }
  int pieces = 0;
  while (true) {
    const std::size_t colon = side.find(':');
    const std::string_view piece = side.substr(0, colon);
    // Only the final piece, with no colon after it, may hold a dot; it must then be a whole IPv4
    // address and counts as two pieces.
    if (colon == std::string_view::npos && mayEndInIPv4 && piece.find('.') != std::string_view::npos) {
      return isIPv4Address(piece) ? pieces + 2 : -1;
    }
    // An empty piece comes from a stray ":", as in "1:" or ":1", because the caller has already
    // cut out the "::".
    if (piece.empty() || piece.size() > 4 || !allOf(piece, kHexDigits)) {
      return -1;
    }
    ++pieces;
    if (colon == std::string_view::npos) {
      return pieces;
    }
    side.remove_prefix(colon + 1);
  }
}

bool isIPv6Address(std::string_view text) {
  // Without "::" exactly eight pieces are needed. With it, the two sides together may hold at most
  // seven, since the gap stands for at least one zero piece: "1::2" counts 1 + 1. Only the side
  // after the gap may end in IPv4.
  const std::size_t gap = text.find("::");
  if (gap == std::string_view::npos) {
    return countIPv6Pieces(text, true) == 8;
  }
  const std::string_view after = text.substr(gap + 2);
  if (after.find("::") != std::string_view::npos) {
    return false;
  }
  const int before = countIPv6Pieces(text.substr(0, gap), false);
  const int afterPieces = countIPv6Pieces(after, true);
  return before >= 0 && afterPieces >= 0 && before + afterPieces <= 7;
}

// IPvFuture: "v" 1*HEXDIG "." 1*( unreserved / sub-delims / ":" ).
bool isFutureIPAddress(std::string_view text) {
  // The shortest form is "v", one hex digit, "." and one character, four in all; a dot before
  // position 2 leaves no hex digit.
  if (text.size() < 4 || (text[0] != 'v' && text[0] != 'V')) {
    return false;
  }
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos || dot < 2 || dot + 1 == text.size()) {
    return false;
  }
  return allOf(text.substr(1, dot - 1), kHexDigits) && allOf(text.substr(dot + 1), kFutureAddressCharacters);
}

// Empty text passes, because the grammar allows an empty port after ":". Checking after each digit
// stops at 65536 before the value can overflow, however many digits follow.
bool isPort(std::string_view text) {
  unsigned value = 0;
  for (const char digit : text) {
    if (!kDigits.contains(digit)) {
      return false;
    }
    value = value * 10 + static_cast<unsigned>(digit - '0');
    if (value > kLargestPort) {
      return false;
    }
  }
  return true;
}

// Fills the authority's parts; `span` is the authority within `text`.
bool parseAuthority(std::string_view text, URISpan span, URIReference& reference) {
  const std::string_view authority = span.in(text);
  std::size_t hostStart = 0;
  // User information is everything before the first "@"; its table has no "@", so a second "@"
  // lands in the host and fails there.
  if (const std::size_t at = authority.find('@'); at != std::string_view::npos) {
    const std::string_view userInfo = authority.substr(0, at);
    if (!isEncodedComponent(userInfo, kUserInfoCharacters)) {
      return false;
    }
    const std::size_t colon = userInfo.find(':');
    // Without a colon the whole user information is the user and there is no password; "a:" gives
    // user "a" and an empty password.
    reference.user = URISpan{span.offset, std::min(colon, userInfo.size())};
    if (colon != std::string_view::npos) {
      reference.password = URISpan{span.offset + colon + 1, userInfo.size() - colon - 1};
    }
    hostStart = at + 1;
  }
  const std::string_view hostAndPort = authority.substr(hostStart);
  std::size_t hostEnd = 0;
  // A leading "[" makes an IP literal whose span leaves out the brackets. In "[::1]:80" the
  // address is "::1" and hostEnd is 5.
  if (!hostAndPort.empty() && hostAndPort[0] == '[') {
    const std::size_t close = hostAndPort.find(']');
    if (close == std::string_view::npos) {
      return false;
    }
    const std::string_view address = hostAndPort.substr(1, close - 1);
    if (!isIPv6Address(address) && !isFutureIPAddress(address)) {
      return false;
    }
    reference.host = URISpan{span.offset + hostStart + 1, address.size()};
    reference.hostIsIPLiteral = true;
    hostEnd = close + 1;
  } else {
    // A registered name ends at the first ":" and may be empty, as in "//:80" or "//".
    hostEnd = std::min(hostAndPort.find(':'), hostAndPort.size());
    if (!isEncodedComponent(hostAndPort.substr(0, hostEnd), kRegisteredNameCharacters)) {
      return false;
    }
    reference.host = URISpan{span.offset + hostStart, hostEnd};
  }
  if (hostEnd == hostAndPort.size()) {
    return true;
  }
  // After a registered name only a ":" can follow; after "]" anything else fails here. The port
  // span that follows may be empty.
  if (hostAndPort[hostEnd] != ':' || !isPort(hostAndPort.substr(hostEnd + 1))) {
    return false;
  }
  reference.port = URISpan{span.offset + hostStart + hostEnd + 1, hostAndPort.size() - hostEnd - 1};
  return true;
}

// The scheme's span when the text starts with one; a ":" before the first
// "/", "?" or "#" that does not end a valid scheme makes the text invalid.
bool parseScheme(std::string_view text, URIReference& reference) {
  const std::size_t delimiter = findFirst(text, kSchemeEnd);
  // No delimiter, or "/", "?" or "#" first, means no scheme: the text is a relative reference.
  if (delimiter == std::string_view::npos || text[delimiter] != ':') {
    return true;
  }
  const std::string_view scheme = text.substr(0, delimiter);
  // A ":" that comes first but ends no valid scheme makes the whole text invalid, because a
  // relative path's first segment may not hold ":"; "1a:b" fails.
  if (scheme.empty() || !kAlphas.contains(scheme[0]) || !allOf(scheme, kSchemeCharacters)) {
    return false;
  }
  reference.scheme = URISpan{0, delimiter};
  return true;
}

}  // namespace

std::optional<URIReference> URIReference::parse(std::string_view text) {
  URIReference reference;
  if (!parseScheme(text, reference)) {
    return std::nullopt;
  }
  std::size_t position = reference.scheme ? reference.scheme->end() + 1 : 0;
  if (text.substr(position, 2) == "//") {
    position += 2;
    const std::size_t end = std::min(findFirst(text, kAuthorityEnd, position), text.size());
    reference.authority = URISpan{position, end - position};
    if (!parseAuthority(text, *reference.authority, reference)) {
      return std::nullopt;
    }
    position = end;
  }
  const std::size_t pathEnd = std::min(findFirst(text, kPathEnd, position), text.size());
  reference.path = URISpan{position, pathEnd - position};
  if (!isEncodedComponent(reference.path.in(text), kPathCharacters)) {
    return std::nullopt;
  }
  position = pathEnd;
  if (position < text.size() && text[position] == '?') {
    // The query runs to "#" and may itself hold "?".
    const std::size_t end = std::min(text.find('#', position), text.size());
    reference.query = URISpan{position + 1, end - position - 1};
    if (!isEncodedComponent(reference.query->in(text), kQueryCharacters)) {
      return std::nullopt;
    }
    position = end;
  }
  // Anything left now starts with "#"; the fragment may hold "?" and "/" but not a second "#".
  if (position < text.size()) {
    reference.fragment = URISpan{position + 1, text.size() - position - 1};
    if (!isEncodedComponent(reference.fragment->in(text), kQueryCharacters)) {
      return std::nullopt;
    }
  }
  return reference;
}

}  // namespace platform
