#include "runtime/sandbox/web_sandbox.h"

void WebSandbox::Open(const std::string& address) {
  recent_.push_back(address);
  if (recent_.size() > kKeep) recent_.pop_front();
  ++total_;
}

int WebSandbox::CountSince(size_t since, const std::string& address) const {
  const size_t first = total_ - recent_.size();  // sequence number of recent_.front()
  int n = 0;
  for (size_t k = 0; k < recent_.size(); ++k)
    if (first + k >= since && recent_[k] == address) ++n;
  return n;
}
