// SharedLibrary: a system library opened at run time, by the first use of what needs it, so that
// a start that never uses it neither maps nor relocates it and the libraries below it.
#pragma once

#include <string>

#include "platform/core/Result.hpp"

namespace rd {

// Never closed: such libraries keep threads and state of their own until the process ends.
class SharedLibrary {
  public:
    // The library in this file (a name the dynamic loader looks up, or a path); the failure
    // says "cannot load FILE (the loader's reason)".
    static Result<SharedLibrary> Open(const char* file);

    // Looks the function up (in the library and those it brought in); one that is missing is
    // noted for Missing and leaves the slot null.
    template <class Function>
    void Find(const char* name, Function& slot) {
        slot = reinterpret_cast<Function>(Address(name));
    }
    // "FILE lacks a, b" for the functions Find missed; empty when it found them all.
    std::string Missing() const;

  private:
    SharedLibrary(std::string file, void* handle) : file_(std::move(file)), handle_(handle) {}
    void* Address(const char* name);

    std::string file_;
    void* handle_;
    std::string missing_;
};

}  // namespace rd
