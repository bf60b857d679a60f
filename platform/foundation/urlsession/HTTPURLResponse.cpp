/*
 * Builds an HTTP response. The public constructor joins repeated header names, and the private one
 * then derives the media type and expected length from the joined fields for the `URLResponse`
 * base.
 */
#include "platform/foundation/urlsession/HTTPURLResponse.h"

#include <charconv>

#include "platform/swift/String.h"

namespace platform {
namespace {

std::optional<std::string> mimeTypeOf(const HTTPHeaderFields& headers) {
  const std::optional<std::string> contentType = headers.value("Content-Type");
  if (!contentType) {
    return std::nullopt;
  }
  // Keeps what precedes the first ";", trimmed and lowercased: " Text/HTML ; charset=utf-8" gives
  // "text/html".
  std::string type = contentType->substr(0, contentType->find(';'));
  const auto first = type.find_first_not_of(" \t");
  // A type that is blank before ";" gives nil.
  if (first == std::string::npos) {
    return std::nullopt;
  }
  type = type.substr(first, type.find_last_not_of(" \t") - first + 1);
  return lowercased(type);
}

std::int64_t lengthOf(const HTTPHeaderFields& headers) {
  const std::optional<std::string> length = headers.value("Content-Length");
  // An absent header leaves -1.
  std::int64_t value = -1;
  // A value that does not begin with a number reads as -1; parsing stops at the first non-digit,
  // so a joined "10, 10" reads 10.
  if (length && std::from_chars(length->data(), length->data() + length->size(), value).ec != std::errc()) {
    return -1;
  }
  return value;
}

}  // namespace

HTTPURLResponse::HTTPURLResponse(URL url, int statusCode, HTTPHeaderFields::Fields headerFields)
    : HTTPURLResponse(std::move(url), statusCode, HTTPHeaderFields::joining(std::move(headerFields))) {}

HTTPURLResponse::HTTPURLResponse(URL url, int statusCode, HTTPHeaderFields headers)
    : URLResponse(std::move(url), mimeTypeOf(headers), lengthOf(headers)),
      statusCode_(statusCode),
      headers_(std::move(headers)) {}

}  // namespace platform
