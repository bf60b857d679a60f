#include "platform/foundation/UUID.h"

#include "platform/swift/FatalError.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

namespace platform {
namespace {

// Fills the buffer from getrandom(2). Up to 256 bytes are never cut short
// once the generator is seeded; only a signal before seeding interrupts it.
void fillFromSystemGenerator(std::uint8_t* buffer, std::size_t count) {
  std::size_t filled = 0;
  while (filled < count) {
    const ssize_t got = getrandom(buffer + filled, count - filled, 0);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      fatalError(std::string("The system random generator failed: ") + std::strerror(errno));
    }
    filled += static_cast<std::size_t>(got);
  }
}

}  // namespace

UUID::UUID() {
  fillFromSystemGenerator(bytes_.data(), bytes_.size());
  bytes_[6] = static_cast<std::uint8_t>((bytes_[6] & 0x0F) | 0x40);  // version 4
  bytes_[8] = static_cast<std::uint8_t>((bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
}

std::string UUID::uuidString() const {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (std::size_t index = 0; index < bytes_.size(); ++index) {
    if (index == 4 || index == 6 || index == 8 || index == 10) {
      text += '-';
    }
    text += digits[bytes_[index] >> 4];
    text += digits[bytes_[index] & 0x0F];
  }
  return text;
}

}  // namespace platform
