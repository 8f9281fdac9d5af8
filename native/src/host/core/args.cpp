/*
 * Turns one named argument of a command call into a C++ value, or into an error text naming the
 * argument, the command and the problem. decode_arg passes to decode_required or decode_optional;
 * both look the key up in inv.args, let convert check the JSON type, and wrap a mismatch with
 * invalid_args_text. Types are matched strictly: the text "5" is not a number, and 3.0 is not a
 * whole number.
 */
#include "args.h"

#include <limits>

namespace tvh::host {
namespace {

// What the page sent, in the words the application's messages use.
std::string described(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "nothing (null)";
    case Json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "the number " + v.dump();
    // dump() keeps the quotes, so the text "5" and the number 5 read differently in the message.
    case Json::value_t::string:
      return "the text " + v.dump();
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "a group of named values";
    default:
      return "a value";
  }
}

Error mismatch(const Json& v, std::string_view expected) {
  return make_error("expected " + std::string(expected) + ", got " + described(v));
}

constexpr std::string_view kText = "text";
constexpr std::string_view kTrueOrFalse = "true or false";
constexpr std::string_view kNumber = "a number";
constexpr std::string_view kWholeNumber = "a whole number";
constexpr std::string_view kCount = "a whole number, 0 or more";

template <typename T>
Result<T> convert(const Json& v);

template <>
Result<std::string> convert<std::string>(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  return mismatch(v, kText);
}

template <>
Result<bool> convert<bool>(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  return mismatch(v, kTrueOrFalse);
}

template <>
Result<double> convert<double>(const Json& v) {
  if (v.is_number()) return v.get<double>();
  return mismatch(v, kNumber);
}

template <>
Result<std::int64_t> convert<std::int64_t>(const Json& v) {
  // The JSON library's is_number_integer() is also true for unsigned values, so these are handled
  // first. The range check must precede the cast: 9223372036854775808 would otherwise wrap to a
  // negative number.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return mismatch(v, "a whole number of at most 9223372036854775807");
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  return mismatch(v, kWholeNumber);
}

template <>
Result<std::uint64_t> convert<std::uint64_t>(const Json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>();
  // A value stored as signed can still be non-negative, for instance one built from an int in C++:
  // 7 passes, while -1 falls through to the mismatch.
  if (v.is_number_integer()) {
    if (v.get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(v.get<std::int64_t>());
  }
  return mismatch(v, kCount);
}

template <>
Result<Json> convert<Json>(const Json& v) {
  // Null is accepted too, so a required Json argument fails only when its key cannot be found.
  return v;
}

template <typename T>
Result<T> decode_required(const Invocation& inv, std::string_view key) {
  const std::string k(key);
  // A null under the key counts as present and goes on to convert, which answers "expected text,
  // got nothing (null)" for a text argument.
  if (!inv.args.is_object() || !inv.args.contains(k))
    return make_error(invalid_args_text(inv.command, key,
                                        "command " + inv.command + " missing required key " + k));
  auto r = convert<T>(inv.args.at(k));
  if (!r) return make_error(invalid_args_text(inv.command, key, r.error()));
  return r;
}

template <typename T>
Result<std::optional<T>> decode_optional(const Invocation& inv, std::string_view key) {
  const std::string k(key);
  // contains() has to pass before at(), which throws for a missing key. Null is settled before
  // convert, so even an optional Json argument sent as null becomes nullopt.
  if (!inv.args.is_object() || !inv.args.contains(k) || inv.args.at(k).is_null())
    return std::optional<T>{};
  auto r = convert<T>(inv.args.at(k));
  if (!r) return make_error(invalid_args_text(inv.command, key, r.error()));
  return std::optional<T>(std::move(r).value());
}

}  // namespace

std::string invalid_args_text(std::string_view command, std::string_view key,
                              std::string_view detail) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) +
         "`: " + std::string(detail);
}

// Defines the plain and the optional form for one type. The header only declares the template, so
// a type without a line below fails to link.
#define TVH_DECODE_ARG(T)                                                       \
  template <>                                                                   \
  Result<T> decode_arg<T>(const Invocation& inv, std::string_view key) {        \
    return decode_required<T>(inv, key);                                        \
  }                                                                             \
  template <>                                                                   \
  Result<std::optional<T>> decode_arg<std::optional<T>>(const Invocation& inv,  \
                                                        std::string_view key) { \
    return decode_optional<T>(inv, key);                                        \
  }

TVH_DECODE_ARG(std::string)
TVH_DECODE_ARG(bool)
TVH_DECODE_ARG(double)
TVH_DECODE_ARG(std::int64_t)
TVH_DECODE_ARG(std::uint64_t)
TVH_DECODE_ARG(Json)

#undef TVH_DECODE_ARG

}  // namespace tvh::host
