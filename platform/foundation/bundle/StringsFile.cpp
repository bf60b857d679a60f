/*
 * Parses the text of a .strings file into a sorted key-value table and writes such a table back
 * out. parse first turns the raw bytes into code points, picking UTF-8 or little- or big-endian
 * UTF-16 from a leading byte-order mark. It then hands them to a Parser that walks them once with
 * a single index and tracks the current line for fault texts. Each Parser step records its fault
 * in fault_ before failing, so parseTable only has to pass that text on. serialize quotes every
 * key and value and escapes only what quoted() turns back, so its output parses to the same table.
 */
#include "platform/foundation/bundle/StringsFile.h"

#include <optional>

#include "platform/foundation/UTF8.h"

namespace platform {
namespace {

using CodePoints = std::u32string;

bool isSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
// Rebuilds a code point above U+FFFF from a checked pair: high 0xD83D and low 0xDE00 give 0x10000
// + (0x3D << 10) + 0x200 = 0x1F600.
char32_t combineSurrogates(char32_t high, char32_t low) { return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00); }

// Reads two bytes per UTF-16 unit in the given byte order. Each of these gives nullopt: an odd
// byte count, a low surrogate with no high one before it, a high surrogate not followed by a low
// one, or a high surrogate at the very end.
std::optional<CodePoints> decodeUtf16(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) {
    return std::nullopt;
  }
  CodePoints points;
  points.reserve(bytes.size() / 2);
  std::optional<char32_t> pendingHigh;
  for (std::size_t index = 0; index < bytes.size(); index += 2) {
    const auto first = static_cast<unsigned char>(bytes[index]);
    const auto second = static_cast<unsigned char>(bytes[index + 1]);
    // Little-endian puts the low byte first: the bytes 0x41 0x00 give 0x0041 when bigEndian is
    // false and 0x4100 when it is true.
    const char32_t unit = bigEndian ? (first << 8) | second : (second << 8) | first;
    if (pendingHigh) {
      if (!isLowSurrogate(unit)) {
        return std::nullopt;
      }
      points.push_back(combineSurrogates(*pendingHigh, unit));
      pendingHigh.reset();
    } else if (isHighSurrogate(unit)) {
      // A high surrogate is held until the next unit, which must be its low half.
      pendingHigh = unit;
    } else if (isLowSurrogate(unit)) {
      return std::nullopt;
    } else {
      points.push_back(unit);
    }
  }
  if (pendingHigh) {
    return std::nullopt;
  }
  return points;
}

// The byte-order mark is stripped before decoding, so it never becomes part of the first key; with
// no mark the bytes are taken as UTF-8.
std::optional<CodePoints> decode(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    return decodeUTF8(bytes.substr(3));
  }
  // FF FE selects little-endian UTF-16, FE FF big-endian.
  if (bytes.starts_with("\xFF\xFE")) {
    return decodeUtf16(bytes.substr(2), false);
  }
  if (bytes.starts_with("\xFE\xFF")) {
    return decodeUtf16(bytes.substr(2), true);
  }
  return decodeUTF8(bytes);
}

// Holds a reference to the decoded code points, which must outlive it, plus the read position, the
// current line and the text of the first fault.
class Parser {
public:
  explicit Parser(const CodePoints& points) : points_(points) {}

  // Reads entries of the form key = "value"; until only space and comments remain. An unterminated
  // comment makes skipSpaceAndComments end the loop, and the fault_ check after it turns that into
  // a failure instead of a shortened table.
  Result<StringsFile::Table, std::string> parseTable() {
    using Outcome = Result<StringsFile::Table, std::string>;
    StringsFile::Table table;
    while (skipSpaceAndComments() && !atEnd()) {
      // A leading quote selects a quoted key, which takes the same escapes as a value; anything
      // else must be an unquoted key.
      auto key = peek() == U'"' ? quoted() : unquotedKey();
      if (!key) {
        return Outcome::failure(fault_);
      }
      if (!skipSpaceAndComments() || !expect(U'=') || !skipSpaceAndComments()) {
        return Outcome::failure(fault_);
      }
      if (atEnd() || peek() != U'"') {
        return Outcome::failure(faultHere("a quoted value expected"));
      }
      auto value = quoted();
      if (!value || !skipSpaceAndComments() || !expect(U';')) {
        return Outcome::failure(fault_);
      }
      // A repeated key replaces the earlier value, so the last entry in the file wins.
      table.insert_or_assign(std::move(*key), std::move(*value));
    }
    if (!fault_.empty()) {
      return Outcome::failure(fault_);
    }
    return Outcome::success(std::move(table));
  }

private:
  bool atEnd() const { return index_ >= points_.size(); }
  // Past the end peek gives 0, so lookahead such as peek(1) in comment detection needs no bounds
  // check.
  char32_t peek(std::size_t ahead = 0) const { return index_ + ahead < points_.size() ? points_[index_ + ahead] : 0; }
  // Must only be called when not at the end. Lines are counted here as each newline is consumed,
  // so faultHere reports the line of the current position.
  void advance() {
    if (points_[index_] == U'\n') {
      ++line_;
    }
    ++index_;
  }

  // Keeps the text in fault_ as well as returning it, so callers that only return nullopt or false
  // still leave the reason for parseTable.
  std::string faultHere(const char* what) {
    fault_ = "line " + std::to_string(line_) + ": " + what;
    return fault_;
  }

  bool expect(char32_t wanted) {
    if (atEnd() || peek() != wanted) {
      // Only ASCII punctuation is passed here, so narrowing to char keeps it intact.
      const std::string what = std::string("'") + static_cast<char>(wanted) + "' expected";
      faultHere(what.c_str());
      return false;
    }
    advance();
    return true;
  }

  // False on an unterminated block comment.
  bool skipSpaceAndComments() {
    while (!atEnd()) {
      const char32_t point = peek();
      if (point == U' ' || point == U'\t' || point == U'\n' || point == U'\r' || point == U'\f' || point == U'\v') {
        advance();
      } else if (point == U'/' && peek(1) == U'/') {
        // A line comment stops before its newline, which the outer loop then consumes as space,
        // counting the line.
        while (!atEnd() && peek() != U'\n') {
          advance();
        }
      } else if (point == U'/' && peek(1) == U'*') {
        advance();
        advance();
        while (!atEnd() && !(peek() == U'*' && peek(1) == U'/')) {
          advance();
        }
        if (atEnd()) {
          faultHere("unterminated comment");
          return false;
        }
        advance();
        advance();
      } else {
        break;
      }
    }
    return true;
  }

  // Only ASCII characters qualify, which lets unquotedKey narrow each one to a single char.
  static bool isUnquotedKeyCharacter(char32_t point) {
    return (point >= U'a' && point <= U'z') || (point >= U'A' && point <= U'Z') || (point >= U'0' && point <= U'9') ||
           point == U'_' || point == U'.' || point == U'-';
  }

  std::optional<std::string> unquotedKey() {
    std::string key;
    while (!atEnd() && isUnquotedKeyCharacter(peek())) {
      key += static_cast<char>(peek());
      advance();
    }
    if (key.empty()) {
      faultHere("a key expected");
      return std::nullopt;
    }
    return key;
  }

  // Reads exactly four hex digits, in either case, as one 16-bit unit: "00E9" gives 0xE9. Because
  // peek gives 0 past the end, a short escape fails on the digit check.
  std::optional<char32_t> hexUnit() {
    char32_t unit = 0;
    for (int digit = 0; digit < 4; ++digit) {
      const char32_t point = peek();
      int value = 0;
      if (point >= U'0' && point <= U'9') {
        value = static_cast<int>(point - U'0');
      } else if (point >= U'a' && point <= U'f') {
        value = static_cast<int>(point - U'a') + 10;
      } else if (point >= U'A' && point <= U'F') {
        value = static_cast<int>(point - U'A') + 10;
      } else {
        faultHere("four hexadecimal digits expected after \\U");
        return std::nullopt;
      }
      unit = (unit << 4) | static_cast<char32_t>(value);
      advance();
    }
    return unit;
  }

  // After "\U": one UTF-16 unit, or a surrogate pair written as two escapes.
  std::optional<char32_t> unicodeEscape() {
    const auto unit = hexUnit();
    if (!unit || !isSurrogate(*unit)) {
      return unit;
    }
    // Only a high surrogate directly followed by another \U escape can pair. If that second
    // escape's digits are bad, hexUnit's fault stands; any other unit that is not a low surrogate
    // falls through to the unpaired fault.
    if (isHighSurrogate(*unit) && peek() == U'\\' && peek(1) == U'U') {
      advance();
      advance();
      const auto low = hexUnit();
      if (low && isLowSurrogate(*low)) {
        return combineSurrogates(*unit, *low);
      }
      if (!low) {
        return std::nullopt;
      }
    }
    faultHere("unpaired surrogate in \\U escape");
    return std::nullopt;
  }

  // Called with the position on the opening quote. \n, \t, \r and \U are translated; any other
  // escaped character, such as \" or \\, stands for itself, which is how a quote can sit inside
  // the text. The result is UTF-8.
  std::optional<std::string> quoted() {
    advance();  // the opening quote
    std::string text;
    while (!atEnd() && peek() != U'"') {
      char32_t point = peek();
      advance();
      if (point == U'\\') {
        // A backslash at the very end leaves the loop at the end of input, which is then reported
        // as unterminated text.
        if (atEnd()) {
          break;
        }
        const char32_t escaped = peek();
        advance();
        switch (escaped) {
          case U'n':
            point = U'\n';
            break;
          case U't':
            point = U'\t';
            break;
          case U'r':
            point = U'\r';
            break;
          case U'U': {
            const auto decoded = unicodeEscape();
            if (!decoded) {
              return std::nullopt;
            }
            point = *decoded;
            break;
          }
          default:
            point = escaped;
            break;
        }
      }
      // Every code point, escaped or not, is re-encoded as UTF-8, whatever encoding the file used.
      appendUTF8(text, point);
    }
    if (atEnd()) {
      faultHere("unterminated quoted text");
      return std::nullopt;
    }
    advance();  // the closing quote
    return text;
  }

  const CodePoints& points_;
  std::size_t index_ = 0;
  int line_ = 1;
  std::string fault_;
};

}  // namespace

// The parser reads from the local points, which live until parseTable returns.
Result<StringsFile::Table, std::string> StringsFile::parse(std::string_view bytes) {
  const auto points = decode(bytes);
  if (!points) {
    return Result<Table, std::string>::failure("not UTF-8, nor UTF-16 with a byte-order mark");
  }
  return Parser(*points).parseTable();
}

std::string StringsFile::serialize(const Table& table) {
  // Escapes exactly the characters the parser's quoted() turns back; other bytes, including
  // non-ASCII UTF-8, are copied as they are.
  const auto quoted = [](std::string_view text) {
    std::string result = "\"";
    for (const char character : text) {
      switch (character) {
        case '"':
          result += "\\\"";
          break;
        case '\\':
          result += "\\\\";
          break;
        case '\n':
          result += "\\n";
          break;
        case '\t':
          result += "\\t";
          break;
        case '\r':
          result += "\\r";
          break;
        default:
          result += character;
      }
    }
    return result + "\"";
  };
  std::string text;
  // The map is ordered by key, so entries are written in sorted key order.
  for (const auto& [key, value] : table) {
    text += quoted(key) + " = " + quoted(value) + ";\n";
  }
  return text;
}

}  // namespace platform
