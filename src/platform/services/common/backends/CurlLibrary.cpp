// CurlLibrary: dlopen, a version check and dlsym of each function the client calls.
#include "platform/services/common/backends/CurlLibrary.hpp"

#include <dlfcn.h>

#include <string>

namespace rd {

namespace {

// CURLOPT_PROTOCOLS_STR came with 7.85.0.
constexpr unsigned kOldestVersion = 0x075500;

template <class Function>
void Find(void* library, const char* name, Function& slot, std::string& missing) {
    slot = reinterpret_cast<Function>(dlsym(library, name));
    if (slot) return;
    if (!missing.empty()) missing += ", ";
    missing += name;
}

}  // namespace

Result<CurlLibrary> OpenCurlLibrary(const char* file) {
    using Opened = Result<CurlLibrary>;
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        return Opened::Failure(std::string{"cannot load "} + file + " (" +
                               (reason ? reason : "no reason given") + ")");
    }
    CurlLibrary curl{};
    std::string missing;
    curl_version_info_data* (*versionInfo)(CURLversion) = nullptr;
    CURLcode (*globalInit)(long) = nullptr;
    Find(library, "curl_version_info", versionInfo, missing);
    Find(library, "curl_global_init", globalInit, missing);
#define RD_FIND_CURL(function) Find(library, "curl_" #function, curl.function, missing)
    RD_FIND_CURL(easy_init);
    RD_FIND_CURL(easy_setopt);
    RD_FIND_CURL(easy_getinfo);
    RD_FIND_CURL(easy_cleanup);
    RD_FIND_CURL(easy_strerror);
    RD_FIND_CURL(slist_append);
    RD_FIND_CURL(slist_free_all);
    RD_FIND_CURL(multi_init);
    RD_FIND_CURL(multi_setopt);
    RD_FIND_CURL(multi_add_handle);
    RD_FIND_CURL(multi_remove_handle);
    RD_FIND_CURL(multi_perform);
    RD_FIND_CURL(multi_poll);
    RD_FIND_CURL(multi_wakeup);
    RD_FIND_CURL(multi_info_read);
    RD_FIND_CURL(multi_cleanup);
    RD_FIND_CURL(url);
    RD_FIND_CURL(url_set);
    RD_FIND_CURL(url_get);
    RD_FIND_CURL(url_cleanup);
    RD_FIND_CURL(free);
#undef RD_FIND_CURL
    if (!missing.empty()) {
        return Opened::Failure(std::string{file} + " lacks " + missing);
    }
    const curl_version_info_data* version = versionInfo(CURLVERSION_NOW);
    if (!version || version->version_num < kOldestVersion) {
        return Opened::Failure(
            std::string{file} + " is libcurl " +
            (version && version->version ? version->version : "of unknown version") +
            ", older than 7.85.0");
    }
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        return Opened::Failure(std::string{file} + " does not start (" + curl.easy_strerror(code) +
                               ")");
    }
    return Opened::Success(curl);
}

const Result<CurlLibrary>& SharedCurlLibrary() {
    static const Result<CurlLibrary> shared = OpenCurlLibrary(kCurlLibraryFile);
    return shared;
}

}  // namespace rd
