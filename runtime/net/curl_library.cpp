#include "runtime/net/curl_library.h"

#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace {
constexpr const char* kLibrary = "libcurl.so.4";

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error(std::string(kLibrary) + " cannot be opened: " + why); }

template <class F>
void Bind(void* library, const char* name, F& out) {
  void* symbol = dlsym(library, name);
  if (!symbol) Fail(std::string("it has no ") + name);
  out = reinterpret_cast<F>(symbol);
}

CurlLibrary Open() {
  // Kept open for the process's life: transfers may run until its end.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) Fail(dlerror());
  CurlLibrary c{};
  Bind(library, "curl_global_init", c.globalInit);
  Bind(library, "curl_easy_init", c.easyInit);
  Bind(library, "curl_easy_setopt", c.easySetopt);
  Bind(library, "curl_easy_getinfo", c.easyGetinfo);
  Bind(library, "curl_easy_strerror", c.easyStrerror);
  Bind(library, "curl_easy_cleanup", c.easyCleanup);
  Bind(library, "curl_multi_init", c.multiInit);
  Bind(library, "curl_multi_add_handle", c.multiAddHandle);
  Bind(library, "curl_multi_remove_handle", c.multiRemoveHandle);
  Bind(library, "curl_multi_perform", c.multiPerform);
  Bind(library, "curl_multi_poll", c.multiPoll);
  Bind(library, "curl_multi_wakeup", c.multiWakeup);
  Bind(library, "curl_multi_info_read", c.multiInfoRead);
  Bind(library, "curl_multi_cleanup", c.multiCleanup);
  c.globalInit(CURL_GLOBAL_DEFAULT);
  return c;
}
}  // namespace

// A failed open is not kept: the next use tries again and reports again.
const CurlLibrary& CurlLibrary::Get() {
  static const CurlLibrary library = Open();  // thread-safe: opened and set up exactly once
  return library;
}
