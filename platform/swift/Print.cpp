/*
 * Joins print's items into one string and hands it to a replaceable sink. The built-in sink writes
 * to standard output and flushes after every call.
 */
#include "platform/swift/Print.h"

#include <cstdio>
#include <string>

#include "platform/swift/ReplaceableHandler.h"

namespace platform {
namespace {

void writeToStandardOutput(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

ReplaceableHandler<void(std::string_view)>& standardOutputSink() {
  static auto* sink = new ReplaceableHandler<void(std::string_view)>(writeToStandardOutput);
  return *sink;
}

}  // namespace

void print(std::initializer_list<std::string_view> items, std::string_view separator, std::string_view terminator) {
  // The whole text is built before the sink runs, so the sink gets it in one piece: items "a" and
  // "b" with the defaults give "a b\n", and an empty list gives only the terminator.
  std::string text;
  for (auto item = items.begin(); item != items.end(); ++item) {
    if (item != items.begin()) {
      text += separator;
    }
    text += *item;
  }
  text += terminator;
  standardOutputSink().current()(text);
}

// A single item uses the default separator and terminator, so "x" is written as "x\n".
void print(std::string_view item) { print({item}); }

StandardOutputSink setStandardOutputSink(StandardOutputSink sink) {
  return standardOutputSink().replace(std::move(sink));
}

}  // namespace platform
