#pragma once
// WebSandbox: store and web pages, recorded instead of opened. The record keeps the latest
// kKeep addresses, so a session of many hours stays bounded; Total() counts every one.

#include <cstddef>
#include <deque>
#include <string>
#include "platform/web.h"

class WebSandbox : public WebPages {
 public:
  static constexpr size_t kKeep = 256;

  void Open(const std::string& address) override;
  // How many times `address` was opened among the pages after the first `since` ever opened
  // (pages already dropped from the record are not counted).
  int CountSince(size_t since, const std::string& address) const;
  size_t Total() const { return total_; }

 private:
  std::deque<std::string> recent_;  // the last kKeep addresses, oldest first
  size_t total_ = 0;
};
