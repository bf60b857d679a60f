#pragma once

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/foundation/urlsession/HTTPRedirection.h"
#include "platform/foundation/urlsession/HTTPURLResponse.h"
#include "platform/foundation/urlsession/transport/ResponseHeaderLines.h"

namespace platform::testing {

// What must hold for the head of any answer a server sends, taken line by
// line as the URL session's engine takes it (the status from the last status
// line, as libcurl reports it): every field has a trimmed name without a
// colon and is found again by that name; the MIME type is bare and lower
// case; a redirect's Location resolves or is refused without harm. The first
// broken promise, or "" when all hold. Shared by the fuzz target and the
// corpus replay.
inline std::string brokenHTTPAnswerInvariant(std::string_view head) {
  transport::ResponseHeaderLines lines;
  int status = 200;
  while (!head.empty()) {
    const std::size_t end = head.find('\n');
    const std::string_view line = head.substr(0, end == std::string_view::npos ? head.size() : end + 1);
    head.remove_prefix(line.size());
    if (line.starts_with("HTTP/") && line.find(' ') != std::string_view::npos) {
      const std::string_view code = line.substr(line.find(' ') + 1);
      std::from_chars(code.data(), code.data() + std::min<std::size_t>(code.size(), 3), status);
    }
    lines.take(line);
  }
  const transport::HeaderList fields = lines.fields();
  const URL url = URL::fromString("https://id.stand.test/answer?q=1").value();
  const HTTPURLResponse response(url, status, lines.release());
  for (const auto& [name, value] : fields) {
    if (name.find(':') != std::string::npos) return "a field name holds a colon";
    if (!name.empty() && (name.front() == ' ' || name.front() == '\t' || name.back() == ' ' || name.back() == '\t' ||
                          name.back() == '\r' || name.back() == '\n')) {
      return "a field name is not trimmed";
    }
    if (!response.value(name)) return "a field is not found by its own name";
  }
  if (const auto& type = response.mimeType()) {
    if (type->find(';') != std::string::npos || type->empty()) return "the MIME type keeps its parameters";
    for (const char character : *type) {
      if (character >= 'A' && character <= 'Z') return "the MIME type is not lower case";
    }
  }
  if (const auto location = response.value("Location"); location && status >= 300 && status < 400) {
    if (const auto target = URL::fromString(*location, url)) {
      URLRequest request(url);
      request.setHTTPMethod("POST");
      (void)redirectedRequest(request, status, *target);
      (void)redirectedRequest(request, status, *target, RedirectFollower::webPage);
    }
  }
  return "";
}

}  // namespace platform::testing
