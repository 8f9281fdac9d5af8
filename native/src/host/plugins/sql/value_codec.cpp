#include "value_codec.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "host/base64.h"
#include "sqlite_handles.h"

namespace tvh::host::sql {
namespace {

// TEXT columns may hold bytes that are not UTF-8 (written by other tools); JSON cannot carry
// them, so each invalid sequence becomes U+FFFD instead of failing the whole result.
std::string valid_utf8(const char* data, std::size_t size) {
  std::string out;
  out.reserve(size);
  std::size_t i = 0;
  while (i < size) {
    const auto c = static_cast<unsigned char>(data[i]);
    std::size_t len = c < 0x80           ? 1
                      : (c >> 5) == 0x6  ? 2
                      : (c >> 4) == 0xe  ? 3
                      : (c >> 3) == 0x1e ? 4
                                         : 0;
    bool ok = len > 0 && i + len <= size;
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto cc = static_cast<unsigned char>(data[i + k]);
      ok = (cc & 0xc0) == 0x80;
      cp = (cp << 6) | (cc & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
    if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
               (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff))
      ok = false;
    if (ok) {
      out.append(data + i, len);
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

int bind_number(sqlite3_stmt* stmt, int index, const Json& v) {
  // is_number_integer() is also true for unsigned numbers: test the unsigned case first.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(INT64_MAX))
      return sqlite3_bind_int64(stmt, index, static_cast<std::int64_t>(u));
    return sqlite3_bind_double(stmt, index, static_cast<double>(u));
  }
  if (v.is_number_integer()) return sqlite3_bind_int64(stmt, index, v.get<std::int64_t>());
  // The page's numbers are doubles: 3 and 3.0 are the same value there, so an integral value
  // that fits 64 bits binds as INTEGER whatever its spelling in the JSON text.
  const double d = v.get<double>();
  if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 &&
      d < 9223372036854775808.0)
    return sqlite3_bind_int64(stmt, index, static_cast<std::int64_t>(d));
  return sqlite3_bind_double(stmt, index, d);
}

int bind_text(sqlite3_stmt* stmt, int index, const std::string& text) {
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int bind_one(sqlite3_stmt* stmt, int index, const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return sqlite3_bind_null(stmt, index);
    case Json::value_t::boolean:
      return bind_text(stmt, index, v.get<bool>() ? "true" : "false");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return bind_number(stmt, index, v);
    case Json::value_t::string:
      return bind_text(stmt, index, v.get_ref<const std::string&>());
    default:
      return bind_text(stmt, index, v.dump());
  }
}

}  // namespace

Result<void> bind_values(sqlite3* db, sqlite3_stmt* stmt, const Json& values) {
  if (!values.is_array()) return make_error("bound values must be an array");
  const int expected = sqlite3_bind_parameter_count(stmt);
  if (values.size() != static_cast<std::size_t>(expected))
    return make_error("the statement has " + std::to_string(expected) + " parameter(s) but " +
                      std::to_string(values.size()) + " value(s) were given");
  for (int i = 0; i < expected; ++i) {
    const int rc = bind_one(stmt, i + 1, values[static_cast<std::size_t>(i)]);
    if (rc != SQLITE_OK) return make_error(sqlite_error_text(db, rc));
  }
  return {};
}

Json column_value(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return valid_utf8(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
      const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, column));
      return base64_encode(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    default:
      return nullptr;
  }
}

}  // namespace tvh::host::sql
