/*
 * Tests URLComponents, which splits URL text into parts, gives decoded getters beside
 * percent-encoded ones, and rebuilds text and a URL after setters change the query. componentsOf
 * records a parse failure without stopping the test and then returns empty components. The query
 * tests fix how items are split from the raw query, decoded once, and written back escaped so they
 * read back the same.
 */
#include "platform/foundation/url/URLComponents.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Items = std::vector<URLQueryItem>;

URLComponents componentsOf(const char* text) {
  std::optional<URLComponents> components = URLComponents::fromString(text);
  EXPECT_TRUE(components.has_value()) << text;
  return components.value_or(URLComponents());
}

TEST(URLComponentsTest, ReadsDecodedSchemeHostPortAndPath) {
  // Scheme and host keep their letter case and only escapes are decoded, so ex%41mple reads
  // exAmple. query() turns %26 into & but leaves + as it is.
  const URLComponents components = componentsOf("HTTPS://ex%41mple.com:8080/a%20b/?q=%26+#f");
  EXPECT_EQ(components.scheme(), "HTTPS");
  EXPECT_EQ(components.host(), "exAmple.com");
  EXPECT_EQ(components.port(), 8080);
  EXPECT_EQ(components.path(), "/a b/");
  EXPECT_EQ(components.percentEncodedQuery(), "q=%26+");
  EXPECT_EQ(components.query(), "q=&+");

  // The brackets of an IP literal are not part of host().
  const URLComponents literal = componentsOf("https://[::1]/");
  EXPECT_EQ(literal.host(), "::1");
  EXPECT_EQ(literal.port(), std::nullopt);

  const URLComponents relative = componentsOf("a/b");
  EXPECT_EQ(relative.scheme(), std::nullopt);
  EXPECT_EQ(relative.host(), std::nullopt);
  EXPECT_EQ(relative.path(), "a/b");
}

TEST(URLComponentsTest, ParsesWithTheURLParser) {
  EXPECT_FALSE(URLComponents::fromString("https://h/a b").has_value());
  EXPECT_FALSE(URLComponents::fromString("https://h/p?q#f#g").has_value());
  // Empty text gives empty components, but they yield no URL.
  const URLComponents empty = componentsOf("");
  EXPECT_EQ(empty.string(), "");
  EXPECT_EQ(empty.url(), std::nullopt);
}

TEST(URLComponentsTest, ResolvingAgainstTheBaseTakesTheAbsoluteString) {
  // With true, fromURL takes the text resolved against the base; with false, the relative text
  // alone.
  const URL url = *URL::fromString("b?x=1", URL::fromString("https://h/a/"));
  EXPECT_EQ(URLComponents::fromURL(url, true).string(), "https://h/a/b?x=1");
  EXPECT_EQ(URLComponents::fromURL(url, false).string(), "b?x=1");
}

TEST(URLComponentsTest, QueryItemsSplitOnAmpersandAndFirstEqualsAndDecodeOnce) {
  // Worked through: d=x=y splits at the first = into d and x=y. e=%2B+%20 gives ++ and a space, so
  // + is never a space. %3D=%26 gives key = and value & because decoding follows the split. &&
  // makes an empty item with no value, and %2541 decodes once to %41.
  const URLComponents components = componentsOf("https://h/p?a=1&b&c=&a=2&d=x=y&e=%2B+%20&%3D=%26&&f=%2541#g");
  const Items expected = {
      {"a", "1"},   {"b", std::nullopt}, {"c", ""},          {"a", "2"},   {"d", "x=y"},
      {"e", "++ "}, {"=", "&"},          {"", std::nullopt}, {"f", "%41"},
  };
  EXPECT_EQ(components.queryItems(), expected);
}

// A missing ? gives nullopt, while ? with nothing after it, even before #, gives an empty list.
TEST(URLComponentsTest, NoQueryHasNoItemsAndAnEmptyQueryHasAnEmptyList) {
  EXPECT_EQ(componentsOf("https://h/p").queryItems(), std::nullopt);
  EXPECT_EQ(componentsOf("https://h/p?").queryItems(), Items{});
  EXPECT_EQ(componentsOf("https://h/p?#f").queryItems(), Items{});
}

// Writing escapes & = + # and % in names and values, while / ? and : stay, as the redirect_uri row
// shows. A nullopt value writes the name alone, an empty value writes name=, and an empty list
// keeps the ? with an empty query.
TEST(URLComponentsTest, QueryItemsAreWrittenEncodedAndReadBackUnchanged) {
  const struct {
    Items items;
    std::string query;
  } cases[] = {
      {{{"login_hint", "+7 999"}}, "login_hint=%2B7%20999"},
      {{{"a", "x&y=z"}, {"b&=+", "1"}}, "a=x%26y%3Dz&b%26%3D%2B=1"},
      {{{"a", std::nullopt}, {"b", ""}}, "a&b="},
      {{{"a", "1"}, {"a", "2"}, {"b", "3"}, {"a", "1"}}, "a=1&a=2&b=3&a=1"},
      {{{"redirect_uri", "app://cb/path?x=1#y"}}, "redirect_uri=app://cb/path?x%3D1%23y"},
      {{{"name", "\xC3\xBC %25"}}, "name=%C3%BC%20%2525"},
      {{}, ""},
  };
  for (const auto& row : cases) {
    // Starting from an old query and a fragment shows that the items replace the query and the
    // fragment survives.
    URLComponents components = componentsOf("https://h/p?old=1#frag");
    components.setQueryItems(row.items);
    EXPECT_EQ(components.percentEncodedQuery(), row.query);
    EXPECT_EQ(components.string(), "https://h/p?" + row.query + "#frag");
    EXPECT_EQ(components.queryItems(), row.items) << row.query;

    const std::optional<URL> url = components.url();
    ASSERT_TRUE(url.has_value()) << row.query;
    // Reading the items from a fully parsed URL checks that the escaping holds outside
    // URLComponents too.
    EXPECT_EQ(URLComponents::fromURL(*url, false).queryItems(), row.items) << row.query;
  }
}

// nullopt removes the query and its ?, unlike an empty list, which keeps the ?.
TEST(URLComponentsTest, NilItemsOrQueryRemoveTheQuestionMark) {
  URLComponents components = componentsOf("https://h/p?a=1#f");
  components.setQueryItems(std::nullopt);
  EXPECT_EQ(components.string(), "https://h/p#f");
  EXPECT_EQ(components.url(), URL::fromString("https://h/p#f"));

  components.setQuery("x=1");
  EXPECT_EQ(components.string(), "https://h/p?x=1#f");
  components.setQuery(std::nullopt);
  EXPECT_EQ(components.string(), "https://h/p#f");
}

// setQuery escapes space, % and #, but keeps + = & / and ?, which a query may hold as they are.
TEST(URLComponentsTest, QuerySetterEncodesWhatAQueryMayNotHoldButKeepsPlus) {
  URLComponents components = componentsOf("https://h/");
  components.setQuery("a b=+1&c=%/?#");
  EXPECT_EQ(components.percentEncodedQuery(), "a%20b=+1&c=%25/?%23");
  EXPECT_EQ(components.query(), "a b=+1&c=%/?#");
  EXPECT_TRUE(components.url().has_value());
}

}  // namespace
}  // namespace platform
