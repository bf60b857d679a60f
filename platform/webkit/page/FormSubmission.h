#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Data.h"
#include "platform/foundation/url/URL.h"

namespace platform {

// A form's fields, names and values, in the order of the page.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// The request a submitted form sends, as a browser sends it: GET puts the
// fields in the action's query (its fragment kept), POST in the body, both
// encoded as application/x-www-form-urlencoded.
struct FormSubmission {
  URL url;
  std::string method;  // "GET" or "POST"
  std::optional<Data> body;

  // `method` as a form's method attribute says it ("post" in any case: POST; anything else: GET).
  static FormSubmission make(const URL& action, const std::string& method, const FormFields& fields);
};

// The fields as application/x-www-form-urlencoded: each name and value's
// UTF-8 bytes, a space as "+", letters, digits and "*-._" as they are, every
// other byte as %XX; pairs joined by "&".
std::string formURLEncoded(const FormFields& fields);

}  // namespace platform
