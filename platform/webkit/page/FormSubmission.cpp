/*
 * Builds the request a submitted form sends: formURLEncoded joins the fields into one string, and
 * make puts that string either in a POST body or in the query of a GET target.
 */
#include "platform/webkit/page/FormSubmission.h"

#include "platform/swift/String.h"

namespace platform {
namespace {

void appendEncoded(std::string& out, const std::string& text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    // "a b&c" becomes "a+b%26c", and the UTF-8 bytes C3 A9 of é become "%C3%A9".
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '*' || byte == '-' || byte == '.' || byte == '_';
    if (plain) {
      out += character;
    } else if (byte == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0x0F];
    }
  }
}

}  // namespace

std::string formURLEncoded(const FormFields& fields) {
  std::string encoded;
  for (const auto& [name, value] : fields) {
    if (!encoded.empty()) {
      encoded += '&';
    }
    appendEncoded(encoded, name);
    encoded += '=';
    appendEncoded(encoded, value);
  }
  return encoded;
}

FormSubmission FormSubmission::make(const URL& action, const std::string& method, const FormFields& fields) {
  const std::string encoded = formURLEncoded(fields);
  // "post" in any case gives POST; every other method, the empty one included, gives GET.
  if (lowercased(method) == "post") {
    return {action, "POST", Data::fromString(encoded)};
  }
  const std::string& text = action.absoluteString();
  const std::size_t hash = text.find('#');
  const std::string beforeFragment = text.substr(0, hash);
  const std::string fragment = hash == std::string::npos ? "" : text.substr(hash);
  const std::string target = beforeFragment.substr(0, beforeFragment.find('?')) + "?" + encoded + fragment;
  // If the target doesn't parse, the action is used as it stands, without the fields.
  return {URL::fromString(target).value_or(action), "GET", std::nullopt};
}

}  // namespace platform
