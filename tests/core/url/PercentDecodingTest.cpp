/*
 * Checks that removingPercentEncodingOnce decodes one level only and returns text it cannot decode
 * as it was.
 */
#include "core/url/PercentDecoding.h"

#include <gtest/gtest.h>

namespace morvik {
namespace {

// "%2541" becomes "%41", not "A", and "+" stays "+". "%zz" and "%E2%82" come back unchanged rather
// than partly decoded.
TEST(PercentDecodingTest, DecodesOneLevelAndKeepsWhatDoesNotDecode) {
  const struct {
    const char* text;
    const char* decoded;
  } rows[] = {
      {"https%3A%2F%2Fpartner.example%2Fsso", "https://partner.example/sso"},
      {"%2541", "%41"},
      {"a%20b+c", "a b+c"},
      {"100%zz", "100%zz"},
      {"%E2%82", "%E2%82"},
      {"plain", "plain"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(removingPercentEncodingOnce(row.text), row.decoded) << row.text;
  }
}

}  // namespace
}  // namespace morvik
