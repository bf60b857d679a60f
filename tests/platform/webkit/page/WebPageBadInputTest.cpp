/*
 * Feeds pages built to be broken or oversized through brokenWebPageInvariant, which bounds the
 * markup, parses and lays it out, draws it, and taps and types into it. It returns an empty string
 * when every promise held. The repeated and numbered helpers let each size be written as a count.
 * A second test checks boundedMarkup alone, on deep nesting that ends in a script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/webkit/page/BoundedMarkup.h"
#include "tests/platform/webkit/page/WebPageInvariants.h"
#include "tests/support/MainLoopTest.h"

// Pages no one should serve, which the web view still lays out and draws
// within its limits: broken markup, nesting and sizes past any reason, the
// largest page the web view reads.
namespace platform {
namespace {

std::string repeated(const std::string& part, std::size_t times) {
  std::string whole;
  // Reserving part.size() * times up front means the loop never reallocates, which matters for the
  // multi-megabyte cases; a times of zero gives an empty string.
  whole.reserve(part.size() * times);
  for (std::size_t index = 0; index < times; ++index) {
    whole += part;
  }
  return whole;
}

// Each copy carries its index, so ids and class names differ: numbered("<b id=", ">", 2) gives <b
// id=0><b id=1>.
std::string numbered(const std::string& before, const std::string& after, std::size_t times) {
  std::string whole;
  for (std::size_t index = 0; index < times; ++index) {
    whole += before + std::to_string(index) + after;
  }
  return whole;
}

class WebPageBadInputTest : public morvik::testing::MainLoopTest {};

TEST_F(WebPageBadInputTest, EachBadPageKeepsThePromises) {
  // sizeof counts the terminating zero, hence the length minus one below; giving the length keeps
  // the embedded zero bytes, which a plain C-string constructor would stop at.
  static constexpr char noText[] = "\xff\xfe\x00<p>\xc3\x28\xa0\xa1\xf0\x28\x8c\xbc\x00</p>";
  struct Case {
    std::string name;
    std::string html;
  };
  // Each paragraph line is 64 bytes and each word five, so both largest-page cases come to about 8
  // MiB.
  const std::vector<Case> cases{
      {"empty", ""},
      {"broken tags", "<<<>>><div <p </ti<tle><a href=\"x<b>y</a></b></i><table><td><tr><th></table></td>"},
      {"bytes that are no text", std::string(noText, sizeof noText - 1)},
      {"nesting a hundred thousand deep", repeated("<div>", 100000) + "deep"},
      {"nesting of inline and table boxes", repeated("<span><table><tr><td><b>", 5000)},
      {"the largest page read, all paragraphs",
       repeated("<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit.</p>\n", 8 * 1024 * 1024 / 64)},
      {"the largest page read, one text", repeated("word ", 8 * 1024 * 1024 / 5)},
      {"formatting elements never closed", numbered("<b id=", "><i class=x>x<p>", 50000)},
      {"a style sheet of a megabyte", "<style>" + numbered(".c", " div p, a:hover > b { color: red }", 30000) +
                                          "</style>" + repeated("<div><p class=c1>x</p></div>", 2000)},
      {"a table three thousand cells wide", "<table><tr>" + repeated("<td>cell</td>", 3000) + "</tr></table>"},
      {"sizes past any screen",
       "<div style=\"width:99999999999px;height:1e30px;font-size:100000px;margin:-2147483648px;padding:1e9px\">"
       "big</div><img width=\"100000000\" height=\"100000000\" src=\"x.png\">"
       "<div style=\"position:absolute;left:-99999999px;top:99999999px\">far</div>"},
      {"forms in forms and fields everywhere",
       repeated("<form><input name=a value=\"" + repeated("v", 100) + "\"><select><option>o", 500)},
      {"scripts and foreign content",
       "<script>while(1);</script><svg><foreignObject><p>x</p></foreignObject></svg><math><mi>x</mi></math>"
       "<template><p>t</p></template><iframe src=\"/x\"></iframe><style>p{color:red}</style></style>"},
  };
  for (const auto& [name, html] : cases) {
    EXPECT_EQ(testing::brokenWebPageInvariant(html), "") << name;
  }
}

TEST_F(WebPageBadInputTest, WhatIsCutAwayKeepsTheTextOfDeepElementsAndDropsScripts) {
  // Once cut down, two thousand nested divs still keep their innermost text, while the script's
  // code goes with its element.
  const std::string bounded = boundedMarkup(repeated("<div>", 2000) + "deep<script>alert(1)</script>");

  EXPECT_NE(bounded.find("deep"), std::string::npos);
  EXPECT_EQ(bounded.find("alert"), std::string::npos);
}

}  // namespace
}  // namespace platform
