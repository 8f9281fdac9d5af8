/*
 * Carries success or failure as a return value. Both constructors convert implicitly, so a
 * function can return a plain value or make_error(...) directly, and the caller tests the result
 * before reading either side.
 */
#pragma once
// Errors cross module boundaries as values: a Result holds either a value or one
// human-readable English sentence that the page shows unchanged.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tvh {

struct Error {
  std::string message;
};

inline Error make_error(std::string message) { return Error{std::move(message)}; }

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : data_(std::in_place_index<0>, std::move(value)) {}      // NOLINT
  Result(Error error) : data_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return data_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // std::get throws std::bad_variant_access when the other alternative is held, so check ok()
  // first.
  T& value() & { return std::get<0>(data_); }
  const T& value() const& { return std::get<0>(data_); }
  T&& value() && { return std::get<0>(std::move(data_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const std::string& error() const { return std::get<1>(data_).message; }
  // Needs an rvalue, as in std::move(r).take_error(), which hands the error on to a Result of
  // another type.
  Error take_error() && { return std::get<1>(std::move(data_)); }

 private:
  std::variant<T, Error> data_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  // No error means success, so `return {};` reports it.
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}  // NOLINT

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Valid only after a failure: dereferencing the empty optional is undefined, where Result<T>
  // would throw.
  const std::string& error() const { return error_->message; }
  Error take_error() && { return std::move(*error_); }

 private:
  std::optional<Error> error_;
};

}  // namespace tvh
