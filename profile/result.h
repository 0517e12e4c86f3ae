#pragma once
// The one outcome type of the store's calls that can fail: a value, or the reason the
// call failed. The reason is an Error (the system's errno as an error_code, one of
// the store's own StoreError reasons, or a refused name) whose Message() is the sentence
// the programs show.
//
//   Result<std::string> bytes = ReadFileBytes(path);
//   if (!bytes) return bytes.error();      // passes the reason up
//   Parse(std::move(*bytes));

#include <utility>
#include <variant>

#include "profile/error.h"

namespace runtimelang::profile {

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}      // NOLINT
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT
  Result(std::error_code code) : Result(Error{code, std::nullopt}) {}        // NOLINT
  Result(StoreError reason) : Result(make_error_code(reason)) {}             // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  /// The reason; only for a failed result.
  const Error& error() const { return std::get<1>(state_); }

  /// Whether the call succeeded with `value`: `WriteProfileString(...) == WriteStatus::Written`.
  friend bool operator==(const Result& result, const T& value) {
    return result.ok() && result.value() == value;
  }

 private:
  std::variant<T, Error> state_;
};

/// The outcome of a call that returns nothing when it succeeds.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}               // NOLINT
  Result(std::error_code code) : error_{code, std::nullopt} {}    // NOLINT
  Result(StoreError reason) : Result(make_error_code(reason)) {}  // NOLINT

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return error_; }

 private:
  Error error_;
};

}  // namespace runtimelang::profile
