/*
 * Checks that Data round-trips through standard padded base64, and that strings outside that
 * format decode to nullopt.
 */
#include "platform/foundation/Data.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DataTest, Base64RoundTripsEveryPaddingLength) {
  const struct {
    const char* text;
    const char* base64;
  } cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\xfd", "//79"},
  };
  for (const auto& row : cases) {
    const Data data = Data::fromString(row.text);
    EXPECT_EQ(data.base64EncodedString(), row.base64) << row.text;
    EXPECT_EQ(Data::fromBase64Encoded(row.base64), data) << row.base64;
  }
}

TEST(DataTest, Base64RejectsWhatIsNotStandardPaddedBase64) {
  // The decoder rejects missing or excess padding, characters outside the alphabet, data after
  // padding, the URL-safe '-' and '_', and '=' placed before the end.
  for (const char* text : {"Zg", "Zg=", "Z===", "Zm9v!A==", "Zg==Zm8=", "Zm-_", "Zg=a", "Z=g="}) {
    EXPECT_EQ(Data::fromBase64Encoded(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace platform
