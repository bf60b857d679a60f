/*
 * Tests percent decoding and encoding. removingPercentEncoding decodes each escape once and
 * returns nullopt for a malformed escape or bytes that are not valid UTF-8. addingPercentEncoding
 * escapes every byte outside a given set. The last test encodes ASCII 1 to 127 plus multi-byte
 * text with each set and decodes it back unchanged.
 */
#include "platform/foundation/url/PercentEncoding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// %2541 decodes once: %25 becomes % and 41 stays text, giving %41. + is left as is, not turned
// into a space.
TEST(PercentEncodingTest, RemovingDecodesOnceAndFailsOnBadEscapesOrUTF8) {
  const struct {
    const char* text;
    std::optional<std::string> decoded;
  } cases[] = {
      {"%2541", "%41"},
      {"%zz", std::nullopt},
      {"a%20b+c", "a b+c"},
      {"%c3%BC", "\xC3\xBC"},
      {"", ""},
      {"%", std::nullopt},
      {"%4", std::nullopt},
      {"a%4g", std::nullopt},
      {"%FF", std::nullopt},
      {"%C3", std::nullopt},
      {"%ED%A0%80", std::nullopt},  // a UTF-16 surrogate
      {"%C0%AF", std::nullopt},     // an overlong "/"
      {"\xFF", std::nullopt},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(removingPercentEncoding(row.text), row.decoded) << row.text;
  }
}

// The sets differ: the query set keeps ? / ; and escapes #, the path set escapes ? and ;, and the
// host set escapes / and @ but keeps [ and ].
TEST(PercentEncodingTest, AddingEncodesEverythingOutsideTheSet) {
  const std::string text = "a b?&=+/#%;:@[]\xC3\xBC";
  EXPECT_EQ(addingPercentEncoding(text, URLAllowedCharacters::urlQueryAllowed()), "a%20b?&=+/%23%25;:@%5B%5D%C3%BC");
  EXPECT_EQ(addingPercentEncoding(text, URLAllowedCharacters::urlPathAllowed()), "a%20b%3F&=+/%23%25%3B:@%5B%5D%C3%BC");
  EXPECT_EQ(addingPercentEncoding(text, URLAllowedCharacters::urlHostAllowed()), "a%20b%3F&=+%2F%23%25;:%40[]%C3%BC");
}

TEST(PercentEncodingTest, AddingThenRemovingGivesTheTextBack) {
  std::string everyCharacter;
  for (int byte = 1; byte < 128; ++byte) {
    everyCharacter += static_cast<char>(byte);
  }
  everyCharacter += "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x94\x91";
  for (const URLAllowedCharacters& allowed :
       {URLAllowedCharacters::urlQueryAllowed(), URLAllowedCharacters::urlPathAllowed(),
        URLAllowedCharacters::urlHostAllowed()}) {
    EXPECT_EQ(removingPercentEncoding(addingPercentEncoding(everyCharacter, allowed)), everyCharacter);
  }
}

}  // namespace
}  // namespace platform
