#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/scripted-user/FormHttpClient.h"

namespace morvik::scripted {

// The first form of a server-rendered page, as a browser would submit it:
// its action and method as written (entities decoded) and its named
// <input> fields with their values, submit buttons and unchecked boxes
// left out. Enough for plain sign-in pages, not a general HTML parser:
// no <select>, <textarea> or scripts. A plain value.
struct HtmlForm {
  std::string action;
  // Lower case; "get" when the form names none.
  std::string method;
  FormFields fields;

  // Nil when the page has no <form>.
  static std::optional<HtmlForm> firstIn(std::string_view html);
};

}  // namespace morvik::scripted
