#include "value_codec.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "host/core/base64.h"
#include "host/core/utf8_text.h"
#include "sqlite_handles.h"

namespace tvh::host::sql {
namespace {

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
      // TEXT columns may hold bytes that are not UTF-8 (written by other tools); JSON cannot
      // carry them, so they are replaced rather than failing the whole result.
      return utf8_lossy(
          std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))));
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
