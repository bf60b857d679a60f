/*
 * Builds random JSON texts shaped like remote configurations by recursive descent from next().
 * configuration makes an object of members. member draws a key spelling and usually a value of the
 * type that key expects through wellTyped, otherwise anyValue, and the typed builders splice in
 * fragments from the fixed pools above. Every draw goes through the single mt19937_64 random_, so
 * the texts depend only on the seed and the order of draws, and changing any probability or pool
 * shifts every later document. Depth is passed down so that anyValue stops making containers past
 * depth 4. next sometimes hands a finished text to spoiled.
 */
#include "tests/core/configuration/RemoteConfigDocuments.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace morvik::testing {
namespace {

// JSON text of strings, escapes and all.
const char* const clientIds[] = {
    R"("client")",
    R"("Client")",
    R"("CLIENT")",
    R"("cLIENT")",
    R"("\u0063lient")",
    R"("partner-app-1037")",
    R"("Partner-App-1037")",
    R"("ärger")",
    R"("Ärger")",
    R"("ÄRGER")",
    R"("\u00c4rger")",
    // The Kelvin sign lower-cases to a plain k; a dotted capital I to two code points.
    R"("k")",
    R"("K")",
    R"("\u212a")",
    R"("i")",
    R"("I")",
    R"("İ")",
    R"("σας")",
    R"("ΣΑΣ")",
    R"("ǆ")",
    R"("ǅ")",
    R"("Ǆ")",
    R"("")",
};
// Each fragment is already quoted JSON, escaped slashes included, so it splices in as it stands.
// Good and malformed URLs are mixed so the readers must agree on which ones they accept.
const char* const urls[] = {
    R"("https://a.example/auth")",
    R"("http://b.example:8080/x?y=1")",
    R"("https:\/\/escaped.example\/path")",
    R"("http://[::1]/")",
    R"("ftp://files.example")",
    R"("HTTPS://caps.example")",
    R"("Http://mixed.example")",
    R"("https:auth.example")",
    R"("not a link")",
    R"("")",
    R"("https://auth example/")",
    R"("https://")",
    R"("https://x.example/%zz")",
};
// Decimal texts with signs, leading zeros, junk, values at and just past the 32-bit signed limits,
// an escaped digit and a non-ASCII digit.
const char* const decimals[] = {
    R"("3600")",
    R"("0")",
    R"("007")",
    R"("+15")",
    R"("-15")",
    R"("")",
    R"("12a")",
    R"(" 12")",
    R"("1.5")",
    R"("+")",
    R"("-")",
    R"("+-1")",
    R"("99999999999999999999")",
    R"("2147483647")",
    R"("2147483648")",
    R"("-2147483648")",
    R"("-2147483649")",
    R"("\u0033")",
    R"("٣")",
};
// Only exact words and escapes that decode to them are candidates. Other capitals and other words
// test how a wrong word is treated.
const char* const openInWords[] = {R"("webview")", R"("browser")", R"("WebView")", R"("safari")", R"("web\u0076iew")"};
const char* const versionTexts[] = {R"("2.4.0")", R"("1.0.0")", R"("")", R"("3.0.0-beta")"};
const char* const hosts[] = {R"("partner.example")", R"("Help.Partner.example")", R"("")", R"("ärger.example")"};
// Valid JSON scalars, including -0, 1.0 and integers just past the 64-bit unsigned and signed
// limits, which any member receiving them must handle as both readers do.
const char* const scalars[] = {
    "null",
    "true",
    "false",
    "0",
    "-0",
    "42",
    "-7",
    "1.5",
    "1e3",
    "-1e-3",
    "1.0",
    "18446744073709551615",
    "9223372036854775808",
    "-9223372036854775809",
};
// Numbers JSON has no place for: a document holding one is not read.
const char* const badNumbers[] = {"1e400", "01", "1.", ".5", "-", "+1", "NaN", "Infinity"};

// Selects the typed builder that a key spelling leads to; unknown gets only anyValue.
enum class Key {
  blackList,
  toggles,
  versions,
  schemas,
  hostWhiteList,
  webUrl,
  oidcUrlMap,
  updateTime,
  updateTimeMap,
  openIn,
  dialogList,
  unknown
};
struct KeySpelling {
  const char* text;
  Key key;
};
// Escaped spellings decode to the real keys, so they map to the same Key. Other capitals and a
// trailing space make different keys and are marked unknown. Of the 17 spellings, 4 are unknown.
const KeySpelling configurationKeys[] = {
    {R"("blackList")", Key::blackList},
    {R"("toggles")", Key::toggles},
    {R"("versions")", Key::versions},
    {R"("dynamicVORNSchemasList")", Key::schemas},
    {R"("hostWhiteList")", Key::hostWhiteList},
    {R"("morvikIDOidcWebUrl")", Key::webUrl},
    {R"("oidcUrlMap")", Key::oidcUrlMap},
    {R"("updateTimeAppToken")", Key::updateTime},
    {R"("updateTimeAppTokenMap")", Key::updateTimeMap},
    {R"("openIn")", Key::openIn},
    {R"("app2appDialogList")", Key::dialogList},
    {R"("open\u0049n")", Key::openIn},
    {R"("\u006fidcUrlMap")", Key::oidcUrlMap},
    {R"("OpenIn")", Key::unknown},
    {R"("BlackList")", Key::unknown},
    {R"("somethingNew")", Key::unknown},
    {R"("toggles ")", Key::unknown},
};
const char* const toggleKeys[] = {
    R"("morvikIDWebViewEnabled")",  R"("morvikIDOIDC2AppEnabled")", R"("morvikIDSessionIdEnabled")",
    R"("morvikIDAppTokenEnabled")", R"("app2appDialogEnabled")",
};
// "Current" and "other" are not restriction keys and are mixed in to be ignored or tripped over.
const char* const restrictionKeys[] = {R"("current")", R"("warning")", R"("error")", R"("Current")", R"("other")"};

// Gives a pool's length for textList, which receives the pool as a bare pointer and so cannot know
// its size.
template <std::size_t N>
constexpr std::size_t countOf(const char* const (&)[N]) {
  return N;
}

}  // namespace

std::string RemoteConfigDocuments::next() {
  // 88% configuration objects; the rest are any value, so a top level may be a scalar, an array or
  // a client-keyed object.
  std::string text = chance(0.88) ? configuration(0) : anyValue(0);
  // About 4% of all texts are then passed through spoiled.
  if (chance(0.04)) {
    text = spoiled(std::move(text));
  }
  return text;
}

std::string RemoteConfigDocuments::space() {
  // Three of the six entries are empty, so half of all gaps get no whitespace.
  static const char* const spaces[] = {"", "", "", " ", "\n  ", "\t"};
  return pick(spaces);
}

std::string RemoteConfigDocuments::configuration(int depth) {
  std::string text = "{";
  // 0 to 15 members with keys drawn with replacement, so repeated keys are common and 0 gives
  // "{}".
  const std::size_t members = below(16);
  for (std::size_t index = 0; index < members; ++index) {
    text += (index == 0 ? "" : ",") + space() + member(depth + 1);
  }
  return text + space() + "}";
}

std::string RemoteConfigDocuments::member(int depth) {
  // Drawn uniformly over all 17 spellings, so about 4 in 17 members carry an unknown key.
  const KeySpelling& key = configurationKeys[below(std::size(configurationKeys))];
  return std::string(key.text) + ":" + space() +
         (key.key != Key::unknown && chance(0.8) ? wellTyped(key.text, depth) : anyValue(depth));
}

std::string RemoteConfigDocuments::wellTyped(const std::string& key, int depth) {
  Key which = Key::unknown;
  // Maps the spelling text back to its Key. Every spelling in the table is distinct, so exactly
  // one matches, and escaped spellings still reach their real key.
  for (const KeySpelling& spelling : configurationKeys) {
    if (key == spelling.text) which = spelling.key;
  }
  switch (which) {
    case Key::blackList:
    case Key::dialogList:
      return textList(clientIds, countOf(clientIds));
    case Key::schemas:
    case Key::hostWhiteList:
      return textList(hosts, countOf(hosts));
    case Key::toggles:
      return toggles(depth + 1);
    case Key::versions:
      return versions(depth + 1);
    case Key::webUrl:
      return pick(urls);
    case Key::oidcUrlMap:
      return clientTexts(true, depth + 1);
    case Key::updateTime:
      return pick(decimals);
    case Key::updateTimeMap:
      return clientTexts(false, depth + 1);
    case Key::openIn:
      return pick(openInWords);
    case Key::unknown:
      break;
  }
  return anyValue(depth);
}

std::string RemoteConfigDocuments::anyValue(int depth) {
  // Past depth 4 only kinds 0 to 2 are drawn (scalars, identifiers or URLs, decimal texts), none
  // of which nests, so recursion stops there. At lower depths kinds 3 to 5 add arrays, whole
  // configurations and client-keyed objects.
  const std::size_t kind = below(depth > 4 ? 3 : 6);
  if (kind == 0) return pick(scalars);
  if (kind == 1) return chance(0.5) ? pick(clientIds) : pick(urls);
  // Only 2% of kind 2 draws take a number that is no JSON, which makes the whole document
  // unreadable.
  if (kind == 2) return chance(0.02) ? pick(badNumbers) : pick(decimals);
  if (kind == 3) {
    std::string text = "[";
    const std::size_t elements = below(4);
    for (std::size_t index = 0; index < elements; ++index) {
      text += (index == 0 ? "" : ",") + anyValue(depth + 1);
    }
    return text + "]";
  }
  if (kind == 4) return configuration(depth + 1);
  // Kind 5: an object keyed by client identifiers, so keys that lower-case alike and repeated keys
  // also turn up inside arbitrary values.
  std::string text = "{";
  const std::size_t members = below(4);
  for (std::size_t index = 0; index < members; ++index) {
    text += std::string(index == 0 ? "" : ",") + pick(clientIds) + ":" + anyValue(depth + 1);
  }
  return text + "}";
}

std::string RemoteConfigDocuments::textList(const char* const* pool, std::size_t count) {
  std::string text = "[";
  // 0 to 5 elements; about 6% of them are any value at depth 3, such as a number among texts,
  // which spoils the list's type.
  const std::size_t elements = below(6);
  for (std::size_t index = 0; index < elements; ++index) {
    text += (index == 0 ? "" : ",") + space() + (chance(0.06) ? anyValue(3) : std::string(pool[below(count)]));
  }
  return text + "]";
}

std::string RemoteConfigDocuments::toggles(int depth) {
  std::string text = "{";
  // Any member count from 0 to 7, with repeats and an unknown key 10% of the time, so partial or
  // overfull toggle objects are common.
  const std::size_t members = below(8);
  for (std::size_t index = 0; index < members; ++index) {
    const std::string key = chance(0.9) ? pick(toggleKeys) : R"("somethingNew")";
    text += (index == 0 ? "" : ",") + key + ":" + (chance(0.9) ? pick({"true", "false"}) : anyValue(depth));
  }
  // Usually all five, each once, in a shuffled order.
  if (members == 0 && chance(0.7)) {
    // Runs only when the loop added nothing, so a toggles object holds either random members or
    // all five switches, never both. When the chance fails it stays "{}".
    std::vector<std::size_t> order = {0, 1, 2, 3, 4};
    std::shuffle(order.begin(), order.end(), random_);
    for (std::size_t index : order) {
      // text.size() > 1 means something follows the brace, so the first switch gets no comma.
      text += std::string(text.size() > 1 ? "," : "") + toggleKeys[index] + ":" + (chance(0.5) ? "true" : "false");
    }
  }
  return text + "}";
}

std::string RemoteConfigDocuments::versions(int depth) {
  std::string text = "{";
  // Up to three members, so sdk_ios_check may repeat; 30% are another platform's key or the wrong
  // capitals, with any value.
  const std::size_t members = below(4);
  for (std::size_t index = 0; index < members; ++index) {
    text += index == 0 ? "" : ",";
    if (chance(0.7)) {
      text += R"("sdk_ios_check":)" + (chance(0.85) ? restrictions(depth + 1) : anyValue(depth));
    } else {
      text += std::string(pick({R"("sdk_android_check")", R"("SDK_IOS_CHECK")"})) + ":" + anyValue(depth);
    }
  }
  return text + "}";
}

std::string RemoteConfigDocuments::restrictions(int depth) {
  std::string text = "{";
  const std::size_t members = below(5);
  for (std::size_t index = 0; index < members; ++index) {
    const std::string key = pick(restrictionKeys);
    std::string value;
    // 15% of restrictions get null or any value. Otherwise "error" gets a list of version texts
    // and every other key, including the off keys, gets a single text.
    if (chance(0.15)) {
      value = chance(0.5) ? "null" : anyValue(depth);
    } else if (key == R"("error")") {
      value = textList(versionTexts, countOf(versionTexts));
    } else {
      value = pick(versionTexts);
    }
    text += (index == 0 ? "" : ",") + key + ":" + value;
  }
  return text + "}";
}

std::string RemoteConfigDocuments::clientTexts(bool urlValues, int depth) {
  std::string text = "{";
  const std::size_t members = below(9);
  for (std::size_t index = 0; index < members; ++index) {
    // 93% take the pool that matches the map: URLs for the oidc map, decimals for the update-time
    // map. The rest take any value.
    const std::string value = !chance(0.93) ? anyValue(depth) : urlValues ? pick(urls) : pick(decimals);
    text += (index == 0 ? "" : ",") + std::string(pick(clientIds)) + ":" + space() + value;
  }
  return text + "}";
}

std::string RemoteConfigDocuments::spoiled(std::string text) {
  switch (below(5)) {
    case 0:
      // below(size + 1) gives a cut from 0 to the full length, so a cut at the full length leaves
      // the text whole and still readable.
      return text.substr(0, below(text.size() + 1));
    case 1: {
      // Stray punctuation, an out-of-range number, a control byte and high bytes, each inserted
      // anywhere, including inside strings.
      static const char* const strays[] = {",", "}", "]", "\"", "\\", ":", "1e400", "\x01", "\xff", "\xc3"};
      std::string stray = pick(strays);
      return text.insert(below(text.size() + 1), stray);
    }
    case 2:
      // A NUL byte, which the value model's parser would take for the end of the text.
      return text.insert(below(text.size() + 1), 1, '\0');
    case 3: {
      // Nesting at the limit of 512 levels is read, one more is not.
      const std::size_t levels = chance(0.5) ? 511 : 512;
      // The text's own nesting adds to these levels, so a configuration object inside 512 arrays
      // already goes one level past 512.
      return std::string(levels, '[') + text + std::string(levels, ']');
    }
    default:
      // Adds a fixed three-byte prefix and trailing whitespace.
      return "\xEF\xBB\xBF" + text + space();
  }
}

}  // namespace morvik::testing
