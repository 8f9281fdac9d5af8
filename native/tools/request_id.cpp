#include "request_id.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tvh::tools {
namespace {

// Reads events without building anything: only the scalar under the outermost object's
// "id" key is kept. Nesting is a counter, so no input depth costs stack.
class IdFinder final : public nlohmann::json_sax<Json> {
 public:
  std::optional<Json> id;
  // Where the text stopped being readable: the byte just after the token, and the token.
  std::size_t error_end = 0;
  std::string error_token;

  bool null() override { return scalar(Json(nullptr)); }
  bool boolean(bool v) override { return scalar(Json(v)); }
  bool number_integer(number_integer_t v) override { return scalar(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return scalar(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return scalar(Json(v)); }
  bool string(string_t& v) override { return scalar(Json(v)); }
  bool binary(binary_t&) override { return scalar(Json(nullptr)); }
  bool start_object(std::size_t) override { return open(); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    id_next_ = depth_ == 1 && k == "id";
    return true;
  }
  bool parse_error(std::size_t position, const std::string& last_token,
                   const nlohmann::detail::exception&) override {
    error_end = position;
    error_token = last_token;
    return false;
  }

 private:
  bool scalar(Json v) {
    if (id_next_ && depth_ == 1 && !id) id = std::move(v);
    id_next_ = false;
    return true;
  }
  bool open() {
    id_next_ = false;
    ++depth_;
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }

  std::size_t depth_ = 0;
  bool id_next_ = false;
};

}  // namespace

Json request_id(std::string_view line) {
  std::string text(line);
  // Each pass steps over one unreadable token by reading it as null; a line with more
  // unreadable tokens than passes simply keeps its id unknown.
  for (int pass = 0; pass < 8; ++pass) {
    IdFinder finder;
    Json::sax_parse(text, &finder);
    if (finder.id) return *finder.id;
    const std::size_t size = finder.error_token.size();
    if (size == 0 || finder.error_end < size || finder.error_end > text.size()) break;
    const std::size_t start = finder.error_end - size;
    if (text.compare(start, size, finder.error_token) != 0) break;
    text.replace(start, size, "null");
  }
  return nullptr;
}

}  // namespace tvh::tools
