// Result: a value, or the text of why there is none (for loads and parses that may fail).
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace rd {

template <class T>
class Result {
  public:
    static Result Success(T value) {
        Result result;
        result.value_.emplace(std::move(value));
        return result;
    }
    static Result Failure(std::string message) {
        Result result;
        result.error_ = std::move(message);
        return result;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const& {
        assert(ok());
        return *value_;
    }
    T& value() & {
        assert(ok());
        return *value_;
    }
    T&& value() && {
        assert(ok());
        return std::move(*value_);
    }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }
    T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

    // Empty when ok().
    const std::string& error() const { return error_; }

  private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace rd
