#pragma once
// CurlLibrary: libcurl, opened on first use instead of linked. Linked, the library and the
// thirty it needs in turn (TLS, Kerberos, LDAP, SSH, ...) cost every start of the program
// several milliseconds to map and relocate, and only the real network (`--network real`)
// ever calls it.

#include <curl/curl.h>

struct CurlLibrary {
  CURLcode (*globalInit)(long flags);
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...);
  const char* (*easyStrerror)(CURLcode code);
  void (*easyCleanup)(CURL* easy);
  CURLM* (*multiInit)();
  CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy);
  CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy);
  CURLMcode (*multiPerform)(CURLM* multi, int* running);
  CURLMcode (*multiPoll)(CURLM* multi, struct curl_waitfd* extra, unsigned int count, int timeoutMs, int* ready);
  CURLMcode (*multiWakeup)(CURLM* multi);
  CURLMsg* (*multiInfoRead)(CURLM* multi, int* queued);
  CURLMcode (*multiCleanup)(CURLM* multi);

  // The library, opened once (libcurl's global set-up done); throws std::runtime_error
  // "libcurl.so.4 cannot be opened: <why>" when it or one of its functions is missing.
  static const CurlLibrary& Get();
};
