/*
 * Turns version text into a SemVer and ranks two of them. Parsing cuts the text from the outside
 * in: a leading v, then the build part after the plus, then the pre-release after the first dash,
 * which leaves the three core numbers. One bad piece refuses the whole text with nullopt. Ranking
 * works on the parsed fields and tests the identifiers for digits again to tell numbers from
 * words.
 */
#include "semver.h"

#include <charconv>

namespace tvh::updater {
namespace {

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<std::uint64_t> number(std::string_view s) {
  // No leading zeros except "0" itself.
  if (!all_digits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // A number too big for 64 bits is refused, not wrapped: 18446744073709551616 is one past the
  // maximum, so from_chars reports it as out of range.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

bool valid_identifier(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    bool ok =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    if (!ok) return false;
  }
  // "01" is refused as a number with a leading zero, while "0" and "0a" pass.
  return !(all_digits(s) && s.size() > 1 && s[0] == '0');
}

// The parts are views into s, so its text must outlive them. Empty parts are kept, so "1..2" gives
// "1", "" and "2", and the callers' checks can refuse the gap.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    auto pos = s.find(sep, start);
    parts.push_back(s.substr(start, pos == std::string_view::npos ? pos : pos - start));
    if (pos == std::string_view::npos) return parts;
    start = pos + 1;
  }
}

}  // namespace

std::optional<SemVer> SemVer::parse(std::string_view text) {
  if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) text.remove_prefix(1);
  // Build metadata goes first because it may hold dashes: in "1.0.0+a-b" the dash must not start a
  // pre-release.
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    // The digits test admits parts such as "001", which valid_identifier alone refuses.
    for (auto id : split(text.substr(plus + 1), '.'))
      if (!valid_identifier(id) && !all_digits(id)) return std::nullopt;
    text = text.substr(0, plus);
  }
  std::string_view pre;
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    pre = text.substr(dash + 1);
    text = text.substr(0, dash);
    if (pre.empty()) return std::nullopt;
  }
  auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  SemVer v;
  auto ma = number(core[0]), mi = number(core[1]), pa = number(core[2]);
  if (!ma || !mi || !pa) return std::nullopt;
  v.major = *ma;
  v.minor = *mi;
  v.patch = *pa;
  if (!pre.empty()) {
    for (auto id : split(pre, '.')) {
      if (!valid_identifier(id)) return std::nullopt;
      v.prerelease.emplace_back(id);
    }
  }
  return v;
}

std::strong_ordering compare(const SemVer& a, const SemVer& b) {
  if (auto c = a.major <=> b.major; std::is_neq(c)) return c;
  if (auto c = a.minor <=> b.minor; std::is_neq(c)) return c;
  if (auto c = a.patch <=> b.patch; std::is_neq(c)) return c;
  if (a.prerelease.empty() || b.prerelease.empty())
    return b.prerelease.empty()
               ? (a.prerelease.empty() ? std::strong_ordering::equal : std::strong_ordering::less)
               : std::strong_ordering::greater;
  for (std::size_t i = 0; i < a.prerelease.size() && i < b.prerelease.size(); ++i) {
    const auto& x = a.prerelease[i];
    const auto& y = b.prerelease[i];
    bool xn = all_digits(x), yn = all_digits(y);
    if (xn && yn) {
      if (auto c = number(x).value_or(0) <=> number(y).value_or(0); std::is_neq(c)) return c;
    } else if (xn != yn) {
      return xn ? std::strong_ordering::less : std::strong_ordering::greater;
    } else if (auto c = x.compare(y) <=> 0; std::is_neq(c)) {
      return c;
    }
  }
  // All shared identifiers are equal, so the longer list ranks higher: "alpha" against "alpha.1"
  // compares 1 with 2 and gives less.
  return a.prerelease.size() <=> b.prerelease.size();
}

}  // namespace tvh::updater
