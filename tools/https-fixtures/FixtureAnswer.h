#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace morvik::testing {

// What the fixture server does with one request: an HTTP answer (optionally
// late, trickled or stalled), raw bytes written as they are, or a close
// without any answer. A value type; set the fields after a factory.
struct FixtureAnswer {
  enum class Kind { response, rawBytes, closeWithoutAnswer };

  Kind kind = Kind::response;
  int status = 200;
  // Sent in this order; Content-Length is added when absent.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Kind::rawBytes: the whole answer, status line included.
  std::string rawBytes;

  // Silence before the status line.
  std::chrono::milliseconds delayBeforeHeaders{0};
  // The body in this many pieces with a pause before each after the first:
  // slow but steady.
  std::size_t bodyPieces = 1;
  std::chrono::milliseconds pauseBetweenPieces{0};
  // After the headers and this many body bytes, silence until the server stops.
  std::optional<std::size_t> stallAfterBodyBytes;
  // Close the connection after answering ("Connection: close" is sent).
  bool closeAfterAnswer = false;

  static FixtureAnswer text(int status, std::string body, std::string contentType = "text/plain");
  static FixtureAnswer json(int status, std::string body);
  // A 3xx with that Location.
  static FixtureAnswer redirect(int status, std::string location);
  // Written straight to the TLS stream, then the connection is closed.
  static FixtureAnswer raw(std::string bytes);
  static FixtureAnswer closeWithoutAnswer();
};

}  // namespace morvik::testing
