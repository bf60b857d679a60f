#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace morvik::testing {

// Random JSON texts shaped like remote configurations, for holding two
// readers to each other: mostly objects whose members carry the real keys
// (repeated at times, and spelled with escapes or other capitals), values
// of the right type or of any other, client identifiers that lower-case
// alike in ASCII and beyond, URLs and decimal texts good and bad, and now
// and then a text that is no JSON at all. The same seed gives the same texts.
class RemoteConfigDocuments {
public:
  explicit RemoteConfigDocuments(std::uint64_t seed) : random_(seed) {}

  std::string next();

private:
  std::string configuration(int depth);
  std::string member(int depth);
  std::string wellTyped(const std::string& key, int depth);
  std::string anyValue(int depth);
  std::string textList(const char* const* pool, std::size_t count);
  std::string toggles(int depth);
  std::string versions(int depth);
  std::string restrictions(int depth);
  std::string clientTexts(bool urls, int depth);
  std::string spoiled(std::string text);
  std::string space();

  bool chance(double probability) { return std::bernoulli_distribution(probability)(random_); }
  std::size_t below(std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_); }
  template <std::size_t N>
  const char* pick(const char* const (&pool)[N]) {
    return pool[below(N)];
  }

  std::mt19937_64 random_;
};

}  // namespace morvik::testing
