/*
 * Tests URL parsing of RFC 3986 references. Accepted text is kept exactly as written; host, user,
 * password and path are decoded when the result is UTF-8, and equality compares text. A URL with a
 * base reads its components from the resolved text, while relativeString and description keep the
 * reference. appendingPathComponent and URLComponents must give back URLs the parser accepts
 * unchanged.
 */
#include "platform/foundation/url/URL.h"

#include <gtest/gtest.h>

#include "platform/foundation/url/URLComponents.h"

namespace platform {
namespace {

// One accepted text with the components the parser should report. nullopt means a part is absent,
// which differs from an empty value.
struct Accepted {
  const char* text;
  std::optional<std::string> scheme;
  std::optional<std::string> host;
  std::optional<int> port;
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};

const Accepted kAccepted[] = {
    {"mailto:x", "mailto", std::nullopt, std::nullopt, "x", std::nullopt, std::nullopt},
    {"a/b", std::nullopt, std::nullopt, std::nullopt, "a/b", std::nullopt, std::nullopt},
    {"HTTPS://X", "HTTPS", "X", std::nullopt, "", std::nullopt, std::nullopt},
    {"https://[::1]:8097/p", "https", "::1", 8097, "/p", std::nullopt, std::nullopt},
    {"https://Host.Example:8443/a/%7Eb/?x=1&y#frag", "https", "Host.Example", 8443, "/a/~b", "x=1&y", "frag"},
    {"https://h/p?a/b?c=%2B+#f/?", "https", "h", std::nullopt, "/p", "a/b?c=%2B+", "f/?"},
    {"https://h:/", "https", "h", std::nullopt, "/", std::nullopt, std::nullopt},
    {"https://h:65535", "https", "h", 65535, "", std::nullopt, std::nullopt},
    {"https://[::ffff:192.0.2.1]/", "https", "::ffff:192.0.2.1", std::nullopt, "/", std::nullopt, std::nullopt},
    {"https://[v7.a:b]/", "https", "v7.a:b", std::nullopt, "/", std::nullopt, std::nullopt},
    {"https://192.0.2.1:0/", "https", "192.0.2.1", 0, "/", std::nullopt, std::nullopt},
    {"file:///etc/hosts", "file", "", std::nullopt, "/etc/hosts", std::nullopt, std::nullopt},
    {"//h/p", std::nullopt, "h", std::nullopt, "/p", std::nullopt, std::nullopt},
    {"?q", std::nullopt, std::nullopt, std::nullopt, "", "q", std::nullopt},
    {"#", std::nullopt, std::nullopt, std::nullopt, "", std::nullopt, ""},
    {"morvikid-app:callback?code=1", "morvikid-app", std::nullopt, std::nullopt, "callback", "code=1", std::nullopt},
    {"a+b.c-d:!$&'()*,;=:@", "a+b.c-d", std::nullopt, std::nullopt, "!$&'()*,;=:@", std::nullopt, std::nullopt},
};

// absoluteString and description must equal the input exactly, and no row has a base.
TEST(URLTest, AcceptedTextsKeepEveryComponentAsWritten) {
  for (const Accepted& row : kAccepted) {
    const std::optional<URL> url = URL::fromString(row.text);
    ASSERT_TRUE(url.has_value()) << row.text;
    EXPECT_EQ(url->absoluteString(), row.text);
    EXPECT_EQ(url->description(), row.text);
    EXPECT_EQ(url->scheme(), row.scheme) << row.text;
    EXPECT_EQ(url->host(), row.host) << row.text;
    EXPECT_EQ(url->port(), row.port) << row.text;
    EXPECT_EQ(url->path(), row.path) << row.text;
    EXPECT_EQ(url->query(), row.query) << row.text;
    EXPECT_EQ(url->fragment(), row.fragment) << row.text;
    EXPECT_EQ(url->baseURL(), std::nullopt) << row.text;
  }
}

// host() decodes as URLComponents does; when decoding gives bytes that are not UTF-8, the escape
// stays as written.
TEST(URLTest, TheHostIsPercentDecodedAsURLComponentsReadsIt) {
  const struct {
    const char* text;
    const char* host;
  } rows[] = {
      {"https://ex%61mple.com/", "example.com"},
      {"https://%D0%B8%D0%B4.test:8443/p", "\u0438\u0434.test"},
      {"https://h%FF/", "h%FF"},  // not UTF-8 once decoded: as written
  };
  for (const auto& row : rows) {
    const std::optional<URL> url = URL::fromString(row.text);
    ASSERT_TRUE(url.has_value()) << row.text;
    EXPECT_EQ(url->host(), row.host) << row.text;
    EXPECT_EQ(url->host(), URLComponents::fromURL(*url, false).host()) << row.text;
  }
}

TEST(URLTest, RejectsWhatIsNotAnRFC3986Reference) {
  // Each text breaks one rule: a character outside the allowed set (space, quote, angle brackets,
  // backslash, braces, raw non-ASCII), a bad escape, a second #, brackets outside an IP literal, a
  // malformed IP literal or zone, a port that is not digits or exceeds 65535, a second @, or a
  // scheme that is empty or does not start with a letter.
  const char* const rejected[] = {
      "",
      "https://h/a b",
      "https://h/%zz",
      "https://h/%4",
      "https://h/a%",
      "https://\xC3\xBC.example",
      "https://h/p?q#f#g",
      "https://h/\"",
      "https://h/<",
      "https://h/>",
      "https://h/\\",
      "https://h/^",
      "https://h/{",
      "https://h/|",
      "https://h/}",
      "https://h/`",
      "https://h/\t",
      "https://h/\x7F",
      "https://h/a[b",
      "https://h/a]",
      "https://h?a[0]=1",
      "https://h]/",
      "https://[h]/",
      "https://[::1/",
      "https://[1:2]/",
      "https://[1::2::3]/",
      "https://[::1%25eth0]/",
      "https://[::256.1.1.1]/",
      "https://[v.x]/",
      "https://h:80a/",
      "https://h:65536/",
      "https://h:1:2/",
      "https://h::80/",
      "https://a@b@c/",
      "1https://h",
      ":x",
      "a:b:c:d:%",
      "-x:y",
      "a b:c",
  };
  for (const char* text : rejected) {
    EXPECT_EQ(URL::fromString(text), std::nullopt) << text;
  }
}

// Both parts are decoded, and the password runs to the @, so its second colon stays in it. Without
// userinfo there is no user, and a user without a colon has no password.
TEST(URLTest, UserAndPasswordAreDecoded) {
  const std::optional<URL> url = URL::fromString("https://us%65r:pa%20ss:x@h/");
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->user(), "user");
  EXPECT_EQ(url->password(), "pa ss:x");
  EXPECT_EQ(URL::fromString("https://h/")->user(), std::nullopt);
  EXPECT_EQ(URL::fromString("https://u@h/")->password(), std::nullopt);
}

// %2F decodes into a slash that path() cannot tell from a separator; a result that is not UTF-8
// comes back undecoded.
TEST(URLTest, PathIsDecodedButKeptAsWrittenWhenNotUTF8) {
  EXPECT_EQ(URL::fromString("https://h/a%20b/%C3%BC")->path(), "/a b/\xC3\xBC");
  EXPECT_EQ(URL::fromString("https://h/a%FFb")->path(), "/a%FFb");
  EXPECT_EQ(URL::fromString("https://h/a%2Fb/")->path(), "/a/b");
}

// No normalization: the scheme's letter case, an escaped letter and an explicit port each make a
// different URL, and a relative URL with a base differs from the same absolute text.
TEST(URLTest, EqualityIsExactTextEquality) {
  EXPECT_EQ(URL::fromString("https://h/a"), URL::fromString("https://h/a"));
  EXPECT_NE(URL::fromString("https://h/a"), URL::fromString("HTTPS://h/a"));
  EXPECT_NE(URL::fromString("https://h/a"), URL::fromString("https://h/%61"));
  EXPECT_NE(URL::fromString("https://h:443/a"), URL::fromString("https://h/a"));
  const std::optional<URL> base = URL::fromString("https://h/");
  EXPECT_NE(URL::fromString("a", base), URL::fromString("https://h/a"));
  EXPECT_EQ(URL::fromString("a", base), URL::fromString("a", base));
}

// RFC 3986 section 5.4, base "http://a/b/c/d;p?q".
TEST(URLTest, RelativeReferencesResolveAsTheRFCExamplesShow) {
  // Only absoluteString is resolved; relativeString keeps the reference and baseURL keeps the
  // base. Dot segments above the root are dropped, as ../../../g shows, and ? or # end dot
  // removal, as g?y/./x shows.
  const std::optional<URL> base = URL::fromString("http://a/b/c/d;p?q");
  const struct {
    const char* reference;
    const char* resolved;
  } cases[] = {
      {"g:h", "g:h"},
      {"g", "http://a/b/c/g"},
      {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},
      {"//g", "http://g"},
      {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q#s"},
      {"g#s", "http://a/b/c/g#s"},
      {"g?y#s", "http://a/b/c/g?y#s"},
      {";x", "http://a/b/c/;x"},
      {"g;x", "http://a/b/c/g;x"},
      {"g;x?y#s", "http://a/b/c/g;x?y#s"},
      {".", "http://a/b/c/"},
      {"./", "http://a/b/c/"},
      {"..", "http://a/b/"},
      {"../", "http://a/b/"},
      {"../g", "http://a/b/g"},
      {"../..", "http://a/"},
      {"../../", "http://a/"},
      {"../../g", "http://a/g"},
      {"../../../g", "http://a/g"},
      {"../../../../g", "http://a/g"},
      {"/./g", "http://a/g"},
      {"/../g", "http://a/g"},
      {"g.", "http://a/b/c/g."},
      {".g", "http://a/b/c/.g"},
      {"g..", "http://a/b/c/g.."},
      {"..g", "http://a/b/c/..g"},
      {"./../g", "http://a/b/g"},
      {"./g/.", "http://a/b/c/g/"},
      {"g/./h", "http://a/b/c/g/h"},
      {"g/../h", "http://a/b/c/h"},
      {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
      {"g;x=1/../y", "http://a/b/c/y"},
      {"g?y/./x", "http://a/b/c/g?y/./x"},
      {"g#s/../x", "http://a/b/c/g#s/../x"},
      {"http:g", "http:g"},
  };
  for (const auto& row : cases) {
    const std::optional<URL> url = URL::fromString(row.reference, base);
    ASSERT_TRUE(url.has_value()) << row.reference;
    EXPECT_EQ(url->absoluteString(), row.resolved) << row.reference;
    EXPECT_EQ(url->relativeString(), row.reference);
    EXPECT_EQ(url->baseURL(), base);
  }
}

TEST(URLTest, AURLWithABaseReadsItsResolvedComponents) {
  // Host, port and path come from the resolved text, path /a/c/d. description joins reference and
  // base with --. Empty text or a space fails even with a base.
  const std::optional<URL> url = URL::fromString("c/d?x#y", URL::fromString("https://Host:8443/a/b"));
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->host(), "Host");
  EXPECT_EQ(url->port(), 8443);
  EXPECT_EQ(url->path(), "/a/c/d");
  EXPECT_EQ(url->query(), "x");
  EXPECT_EQ(url->description(), "c/d?x#y -- https://Host:8443/a/b");
  EXPECT_EQ(URL::fromString("", URL::fromString("https://h/")), std::nullopt);
  EXPECT_EQ(URL::fromString("a b", URL::fromString("https://h/")), std::nullopt);
}

TEST(URLTest, ResolvedPathsNeverReadAsAuthorityOrScheme) {
  // Removing dot segments can leave a path starting "//" without an
  // authority, or a first segment with ":" without a scheme.
  const std::optional<URL> doubleSlash = URL::fromString("..//x", URL::fromString("s:a/b"));
  ASSERT_TRUE(doubleSlash.has_value());
  // Resolution leaves a path starting //, so /. goes in front; otherwise the text would read as
  // having an authority.
  EXPECT_EQ(doubleSlash->absoluteString(), "s:/.//x");
  EXPECT_EQ(doubleSlash->host(), std::nullopt);
  const std::optional<URL> colon = URL::fromString("./c:d", URL::fromString("b"));
  ASSERT_TRUE(colon.has_value());
  // ./ stays in front of c:d so that its first segment does not read as a scheme.
  EXPECT_EQ(colon->absoluteString(), "./c:d");
  EXPECT_EQ(colon->scheme(), std::nullopt);
}

// Exactly one slash joins the path and the component. The component is escaped as a path segment,
// so / stays while ? # % ; and space are escaped, and the base's query and fragment follow the new
// path. A host with an empty path gains a /, mailto: with //x gives mailto:x, and a colon is
// escaped only where it would start the text, as in the ?q row.
TEST(URLTest, AppendingPathComponentPutsExactlyOneSlashAndEncodes) {
  const struct {
    const char* base;
    const char* component;
    const char* appended;
  } cases[] = {
      {"https://h/a", "b", "https://h/a/b"},
      {"https://h/a/", "b", "https://h/a/b"},
      {"https://h/a", "/b", "https://h/a/b"},
      {"https://h/a/", "/b", "https://h/a/b"},
      {"https://h", "b", "https://h/b"},
      {"https://h/", "", "https://h/"},
      {"https://h/a", "b/c.json", "https://h/a/b/c.json"},
      {"https://h/a", "b?c#d e%41;", "https://h/a/b%3Fc%23d%20e%2541%3B"},
      {"https://h/a", "\xC3\xBC", "https://h/a/%C3%BC"},
      {"https://h/a?x=1&y#f", "b", "https://h/a/b?x=1&y#f"},
      {"https://h?x", "b", "https://h/b?x"},
      {"mailto:", "//x", "mailto:x"},
      {"a", "b:c", "a/b:c"},
      {"?q", "b:c", "b%3Ac?q"},
  };
  for (const auto& row : cases) {
    const URL appended = URL::fromString(row.base)->appendingPathComponent(row.component);
    EXPECT_EQ(appended.absoluteString(), row.appended) << row.base << " + " << row.component;
  }
}

TEST(URLTest, AppendingPathComponentToARelativeURLKeepsItsBase) {
  const std::optional<URL> base = URL::fromString("https://h/a/");
  // The component goes onto the relative text, so the base is kept and b/c resolves against it.
  const URL appended = URL::fromString("b", base)->appendingPathComponent("c");
  EXPECT_EQ(appended.relativeString(), "b/c");
  EXPECT_EQ(appended.absoluteString(), "https://h/a/b/c");
  EXPECT_EQ(appended.baseURL(), base);
}

// Rebuilding from components, from the relative or the resolved text, must give a URL equal in
// text to each accepted one.
TEST(URLTest, URLComponentsGiveBackEveryAcceptedURL) {
  for (const Accepted& row : kAccepted) {
    const URL url = *URL::fromString(row.text);
    EXPECT_EQ(URLComponents::fromURL(url, false).url(), url) << row.text;
    EXPECT_EQ(URLComponents::fromURL(url, true).url(), url) << row.text;
  }
}

}  // namespace
}  // namespace platform
