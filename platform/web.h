#pragma once
// Pages opened for the player outside the app: the store page of an app ("market://details?id=..."),
// the maker's store listing and web pages such as the privacy policy. The runtime installs a
// sandbox that records each address instead of leaving the app; a port opens them. Main thread only.

#include <string>

class WebPages {
 public:
  virtual ~WebPages() = default;
  virtual void Open(const std::string& address) = 0;

  // Null while no implementation is installed; callers then skip the call.
  static WebPages* Get() { return current_; }
  static void Set(WebPages* pages) { current_ = pages; }

 private:
  static inline WebPages* current_ = nullptr;
};
