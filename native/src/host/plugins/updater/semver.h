#pragma once
// Semantic versions (MAJOR.MINOR.PATCH[-PRERELEASE][+BUILD]) and their precedence order.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvh::updater {

struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers; empty for a release

  // A leading "v" is accepted ("v1.2.3"); build metadata is ignored.
  static std::optional<SemVer> parse(std::string_view text);
};

// Precedence: numeric parts first; a pre-release sorts before its release; pre-release
// identifiers compare numerically when both are numbers, else as ASCII, numbers first.
std::strong_ordering compare(const SemVer& a, const SemVer& b);

}  // namespace tvh::updater
