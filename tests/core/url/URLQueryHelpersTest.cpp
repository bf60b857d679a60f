/*
 * Tests queryParameters, which folds a URL's query into a map, and appendingQueryItem, which adds
 * one encoded item to a URL.
 */
#include "core/url/URLQueryHelpers.h"

#include <gtest/gtest.h>

namespace morvik {
namespace {

using Parameters = std::map<std::string, std::string>;

platform::URL url(const char* text) { return *platform::URL::fromString(text); }

TEST(URLQueryHelpersTest, QueryParametersApplyItemsInOrder) {
  // Items apply left to right: a later "a" overwrites an earlier one, and an "a" with no "="
  // removes the earlier value. Names are case-sensitive and values are percent-decoded. An empty
  // query gives an empty map, while no query at all gives nullopt.
  EXPECT_EQ(queryParameters(url("partner://cb?a=1&b=2&a=3")), (Parameters{{"a", "3"}, {"b", "2"}}));
  EXPECT_EQ(queryParameters(url("partner://cb?a=1&a&b=")), (Parameters{{"b", ""}}));
  EXPECT_EQ(queryParameters(url("partner://cb?A=1&a=%2B")), (Parameters{{"A", "1"}, {"a", "+"}}));
  EXPECT_EQ(queryParameters(url("partner://cb?")), Parameters{});
  EXPECT_EQ(queryParameters(url("partner://cb")), std::nullopt);
}

TEST(URLQueryHelpersTest, QueryParametersReadTheUrlResolvedAgainstItsBase) {
  const auto relative = platform::URL::fromString("cb?code=1", url("https://partner.example/app/?ignored=1"));
  EXPECT_EQ(queryParameters(*relative), (Parameters{{"code", "1"}}));
}

// The new item follows the existing ones in their order, "+" and space are percent-encoded, and
// the item lands before any fragment.
TEST(URLQueryHelpersTest, AppendedItemComesLastAndIsEncoded) {
  EXPECT_EQ(appendingQueryItem(url("vorn://auth?b=2&a=1"), "logUid", "ab+c d").absoluteString(),
            "vorn://auth?b=2&a=1&logUid=ab%2Bc%20d");
  EXPECT_EQ(appendingQueryItem(url("https://id.example/page#top"), "auth_type", "app2web").absoluteString(),
            "https://id.example/page?auth_type=app2web#top");
}

// With no value the URL is returned as it was, keeping its "%7E" escape instead of normalizing it.
TEST(URLQueryHelpersTest, NilValueLeavesTheUrlUnchanged) {
  const platform::URL original = url("vorn://auth?a=%7E");
  EXPECT_EQ(appendingQueryItem(original, "logUid", std::nullopt), original);
}

}  // namespace
}  // namespace morvik
