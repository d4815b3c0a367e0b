// CurlLibrary: the library opened, its version checked and each function the client calls
// looked up.
#include "platform/services/common/backends/CurlLibrary.hpp"

#include <string>

#include "platform/services/common/backends/SharedLibrary.hpp"

namespace rd {

namespace {

// CURLOPT_PROTOCOLS_STR came with 7.85.0.
constexpr unsigned kOldestVersion = 0x075500;

}  // namespace

// The order matters: the symbols are looked up first, then the version is asked, then curl is
// initialised, so no function is called before its lookup is known to have worked.
Result<CurlLibrary> OpenCurlLibrary(const char* file) {
    using Opened = Result<CurlLibrary>;
    Result<SharedLibrary> opened = SharedLibrary::Open(file);
    if (!opened) return Opened::Failure(opened.error());
    SharedLibrary& library = opened.value();
    CurlLibrary curl{};
    curl_version_info_data* (*versionInfo)(CURLversion) = nullptr;
    CURLcode (*globalInit)(long) = nullptr;
    library.Find("curl_version_info", versionInfo);
    library.Find("curl_global_init", globalInit);
// The member name doubles as the symbol name: easy_init is looked up as "curl_easy_init" and
// stored in curl.easy_init.
#define RD_FIND_CURL(function) library.Find("curl_" #function, curl.function)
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
    // The lookups above are not checked singly; one test after the last covers them all, before
    // any pointer is called.
    if (const std::string missing = library.Missing(); !missing.empty()) {
        return Opened::Failure(missing);
    }
    const curl_version_info_data* version = versionInfo(CURLVERSION_NOW);
    // The version number holds major, minor and patch in a byte each, so a plain comparison orders
    // them: 7.84.0 is 0x075400 and is refused, 8.0.0 is 0x080000 and passes.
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
    // The static is initialised once, even if several threads make the first call together. A
    // failure is kept as well: later calls return it without trying to open the library again.
    static const Result<CurlLibrary> shared = OpenCurlLibrary(kCurlLibraryFile);
    return shared;
}

}  // namespace rd
