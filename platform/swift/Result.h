#pragma once

#include <utility>
#include <variant>

#include "platform/PlatformExport.h"

namespace platform {

// A value or the failure that stands in its place: how every interface of
// the project reports an error. Named and shaped after the platform's Result.
template <typename Success, typename Failure>
class MORVIK_PLATFORM_EXPORT Result {
public:
  static Result success(Success value) { return Result(std::in_place_index<0>, std::move(value)); }
  static Result failure(Failure error) { return Result(std::in_place_index<1>, std::move(error)); }

  bool isSuccess() const { return storage_.index() == 0; }
  bool isFailure() const { return storage_.index() == 1; }
  explicit operator bool() const { return isSuccess(); }

  // Preconditions: isSuccess() for value(), isFailure() for error().
  const Success& value() const& { return std::get<0>(storage_); }
  Success& value() & { return std::get<0>(storage_); }
  Success&& value() && { return std::get<0>(std::move(storage_)); }
  const Failure& error() const& { return std::get<1>(storage_); }
  Failure& error() & { return std::get<1>(storage_); }
  Failure&& error() && { return std::get<1>(std::move(storage_)); }

  const Success* operator->() const { return &value(); }
  const Success& operator*() const& { return value(); }

  friend bool operator==(const Result&, const Result&) = default;

private:
  template <std::size_t Index, typename Value>
  Result(std::in_place_index_t<Index> index, Value&& value) : storage_(index, std::forward<Value>(value)) {}

  std::variant<Success, Failure> storage_;
};

}  // namespace platform
