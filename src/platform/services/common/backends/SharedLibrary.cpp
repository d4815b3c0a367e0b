// SharedLibrary: dlopen and dlsym, with what went wrong in words.
#include "platform/services/common/backends/SharedLibrary.hpp"

#include <dlfcn.h>

namespace rd {

// Opens a library and looks up its functions, gathering the names it lacks so that one message can
// report them together.
Result<SharedLibrary> SharedLibrary::Open(const char* file) {
    // RTLD_NOW resolves the library's symbols here, so an unresolved one fails the load instead of
    // a later call.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        return Result<SharedLibrary>::Failure(std::string{"cannot load "} + file + " (" +
                                              (reason ? reason : "no reason given") + ")");
    }
    return Result<SharedLibrary>::Success(SharedLibrary{file, handle});
}

void* SharedLibrary::Address(const char* name) {
    void* address = dlsym(handle_, name);
    if (!address) {
        // Missing a, then b, gives "FILE lacks a", then "FILE lacks a, b".
        missing_ += missing_.empty() ? file_ + " lacks " : ", ";
        missing_ += name;
    }
    return address;
}

std::string SharedLibrary::Missing() const {
    return missing_;
}

}  // namespace rd
