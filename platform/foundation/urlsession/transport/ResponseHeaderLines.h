#pragma once

#include <string_view>

#include "platform/foundation/urlsession/transport/TransportRequest.h"

namespace platform::transport {

// The header fields of an answer, read from its head one line at a time as
// the server sent them: a status line starts a new answer (an interim one or
// a redirect came before), a line starting with a space or tab continues the
// last field, and a line with a colon is a field, name and value trimmed;
// anything else (the blank line that ends the head) is skipped. A value type.
class ResponseHeaderLines {
public:
  void take(std::string_view line);
  const HeaderList& fields() const { return fields_; }
  HeaderList release() { return std::move(fields_); }
  void clear() { fields_.clear(); }

private:
  HeaderList fields_;
};

}  // namespace platform::transport
