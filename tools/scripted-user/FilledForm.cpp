/*
 * Turns a page's HTML into the request a user would send. HtmlForm finds the first form, and its
 * action is resolved against the page's URL. Typed values then replace the page's values field by
 * field. formURLEncoded turns the fields into the body that FormHttpClient::postForm and
 * WebViewUser send.
 */
#include "tools/scripted-user/FilledForm.h"

#include <cctype>
#include <optional>

#include "platform/foundation/url/URL.h"
#include "tools/scripted-user/HtmlForm.h"

namespace morvik::scripted {
namespace {

// Keeps letters, digits and -._~ as they are; every other byte becomes %XX in upper-case hex. Each
// byte of a multi-byte UTF-8 character is encoded on its own, so a space gives %20 and "é" (C3 A9)
// gives %C3%A9.
std::string percentEncoded(const std::string& text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (std::isalnum(byte) != 0 || character == '-' || character == '.' || character == '_' || character == '~') {
      encoded += character;
    } else {
      encoded += '%';
      encoded += digits[byte >> 4];
      encoded += digits[byte & 0x0F];
    }
  }
  return encoded;
}

}  // namespace

platform::Result<FilledForm, std::string> FilledForm::fromPage(std::string_view html, const std::string& pageURL,
                                                               const std::map<std::string, std::string>& typedValues) {
  using Filled = platform::Result<FilledForm, std::string>;
  std::optional<HtmlForm> form = HtmlForm::firstIn(html);
  if (!form) {
    return Filled::failure(pageURL + " shows no form: " + std::string(html));
  }
  // An empty action means the form is sent back to its own page.
  const std::string& written = form->action.empty() ? pageURL : form->action;
  // A relative action such as "login" is resolved against the page's URL.
  const std::optional<platform::URL> action = platform::URL::fromString(written, platform::URL::fromString(pageURL));
  if (!action) {
    return Filled::failure(pageURL + " has a form whose action \"" + form->action + "\" is not a URL");
  }
  // Every field whose name was typed gets the typed value, repeated names included; typed names
  // the form lacks are not added.
  for (auto& [name, value] : form->fields) {
    if (const auto typed = typedValues.find(name); typed != typedValues.end()) {
      value = typed->second;
    }
  }
  return Filled::success(FilledForm{action->absoluteString(), form->method, std::move(form->fields)});
}

std::string formURLEncoded(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // Pairs are joined by & in their order: {{"a","1 2"},{"b",""}} gives "a=1%202&b=".
    body += (body.empty() ? "" : "&") + percentEncoded(name) + "=" + percentEncoded(value);
  }
  return body;
}

}  // namespace morvik::scripted
