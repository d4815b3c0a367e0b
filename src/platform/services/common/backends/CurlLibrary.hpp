// CurlLibrary: libcurl opened at run time, by the first request of the real services, so that a
// start without them neither maps nor relocates it and the TLS and protocol libraries below it
// (some 6 MiB and 6 ms at each start).
#pragma once

#include <curl/curl.h>

#include "platform/core/Result.hpp"

namespace rd {

// Debian's libcurl4 (OpenSSL flavour), the one the build's headers describe.
inline constexpr const char* kCurlLibraryFile = "libcurl.so.4";

// The functions the HTTP client and the settings' address check call, looked up in the opened
// library.
struct CurlLibrary {
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
    CURLM* (*multi_init)();
    CURLMcode (*multi_setopt)(CURLM*, CURLMoption, ...);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
    CURLMcode (*multi_wakeup)(CURLM*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLU* (*url)();
    CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int);
    CURLUcode (*url_get)(CURLU*, CURLUPart, char**, unsigned int);
    void (*url_cleanup)(CURLU*);
    void (*free)(void*);
};

// Opens the library in this file (a name the dynamic loader looks up, or a path), checks its
// version and looks up every function, then initialises it. The failure says which part is
// missing. Never closed: curl keeps threads and state of its own until the process ends.
Result<CurlLibrary> OpenCurlLibrary(const char* file);

// kCurlLibraryFile, opened once a process on the first call; the caller logs a failure.
const Result<CurlLibrary>& SharedCurlLibrary();

}  // namespace rd
