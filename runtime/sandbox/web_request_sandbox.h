#pragma once
// WebRequestSandbox: web requests answered without a network, from the device's reachability, so
// headless runs stay deterministic. Each request is answered `latency` real seconds after
// it was made (on the service ticker, through the main-thread queue):
//   auto   - 200 with a network, a connection error without one (read when asked);
//   never  - no answer: the request times out after its own total timeout;
//   CODE   - that HTTP status (404: a protocol error).

#include <functional>
#include <string>
#include <vector>
#include "platform/web_request.h"
#include "runtime/sandbox/web_knobs.h"

class WebRequestSandbox : public WebRequests {
 public:
  void Head(const std::string& url, const WebRequestOptions& options,
            std::function<void(const WebResponse&)> onDone) override;
  void Tick(double realDt);

  WebKnobs knobs;
  const std::vector<std::string>& Requested() const { return requested_; }
  size_t InFlight() const { return pending_.size(); }

 private:
  struct Pending {
    double due;
    WebResponse response;
    std::function<void(const WebResponse&)> onDone;
  };
  double clock_ = 0;
  std::vector<Pending> pending_;
  std::vector<std::string> requested_;  // addresses, in request order (a few per launch)
};
