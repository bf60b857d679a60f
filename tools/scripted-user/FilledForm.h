#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/swift/Result.h"
#include "tools/scripted-user/FormHttpClient.h"

namespace morvik::scripted {

// The first form of a page as a user sends it: its action resolved against
// the page's URL, its method (lower case) and its fields, with what the user
// types (by input name) in place of the page's values. A plain value.
struct FilledForm {
  std::string action;
  std::string method;
  FormFields fields;

  // Why not, when the page has no form or its action is not a URL.
  static platform::Result<FilledForm, std::string> fromPage(std::string_view html, const std::string& pageURL,
                                                            const std::map<std::string, std::string>& typedValues);
};

// The fields as application/x-www-form-urlencoded: every byte but letters,
// digits and "-._~" percent-encoded.
std::string formURLEncoded(const FormFields& fields);

}  // namespace morvik::scripted
