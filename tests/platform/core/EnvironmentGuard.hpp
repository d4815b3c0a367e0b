// EnvironmentGuard: environment variables set (or unset) for one test and put back after it.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace rd::test {

// Set sets a variable, or unsets it with nullopt; the guard's end puts each back as it was.
class EnvironmentGuard {
  public:
    void Set(const char* name, std::optional<std::string> value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvironmentGuard() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->value) {
                ::setenv(it->name, it->value->c_str(), 1);
            } else {
                ::unsetenv(it->name);
            }
        }
    }

  private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved_;
};

}  // namespace rd::test
