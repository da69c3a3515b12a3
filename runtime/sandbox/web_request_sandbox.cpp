/*
 * Records each requested address and queues a response with its due time; Tick later hands due
 * responses to the main thread. No request leaves the process.
 */
#include "runtime/sandbox/web_request_sandbox.h"

#include <cmath>
#include <stdexcept>
#include "platform/engine/device.h"
#include "platform/engine/main_thread.h"

namespace {
// A forced status wins over reachability: 404 gives a protocol error and 302 a success carrying
// 302, even with the device offline.
WebResponse Answer(const WebKnobs& k) {
  if (k.reply == WebKnobs::Reply::Status)
    return k.status >= 400 ? WebResponse{WebRequestResult::ProtocolError, k.status, "HTTP/1.1 " + std::to_string(k.status)}
                           : WebResponse{WebRequestResult::Success, k.status, ""};
  if (Device::internetReachability == NetworkReachability::NotReachable)
    return {WebRequestResult::ConnectionError, 0, "Cannot resolve destination host"};
  return {WebRequestResult::Success, 200, ""};
}
}  // namespace

void WebRequestSandbox::Head(const std::string& url, const WebRequestOptions& options,
                      std::function<void(const WebResponse&)> onDone) {
  requested_.push_back(url);
  if (knobs.reply == WebKnobs::Reply::Never) {
    // A timeout that is zero, negative, infinite or NaN becomes 0, so the request fails on the
    // next tick instead of staying in flight.
    double timeout = std::isfinite(options.timeout) && options.timeout > 0 ? options.timeout : 0.0;
    pending_.push_back({clock_ + timeout, {WebRequestResult::ConnectionError, 0, "Request timeout"}, std::move(onDone)});
    return;
  }
  // The response is worked out now, so later changes to the knobs or reachability do not affect a
  // request already waiting.
  pending_.push_back({clock_ + knobs.latency, Answer(knobs), std::move(onDone)});
}

void WebRequestSandbox::Tick(double realDt) {
  clock_ += realDt;
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].due > clock_) {
      ++i;
      continue;
    }
    Pending p = std::move(pending_[i]);
    pending_.erase(pending_.begin() + static_cast<long>(i));
    // A request without a callback is still removed from the list, only silently.
    if (p.onDone) MainThread::Post([onDone = std::move(p.onDone), response = p.response] { onDone(response); });
  }
}
