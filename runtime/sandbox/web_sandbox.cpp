/*
 * Parses the scenario words that control web replies and plays those replies back on a simulated
 * clock. Head decides both the response and its due time at once; Tick only moves time forward and
 * releases what is due. Callbacks go through the main-thread queue.
 */
#include "runtime/sandbox/web_sandbox.h"

#include <cmath>
#include <stdexcept>
#include "platform/engine/device.h"
#include "platform/engine/main_thread.h"

namespace {
constexpr double kMaxSeconds = 1e6;

// Accepts one optional trailing "s": "0.5s" and "0.5" both give 0.5.
double Seconds(const std::string& w) {
  std::string text = !w.empty() && w.back() == 's' ? w.substr(0, w.size() - 1) : w;
  size_t used = 0;
  // The negative start value rejects a lone "s": the stripped text is empty, so the length test
  // passes with 0 characters used, but -1 fails the range.
  double s = -1;
  try {
    s = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // std::stod also reads "inf" and "nan", hence the finite test; the upper limit itself is
  // allowed.
  if (used != text.size() || !std::isfinite(s) || s < 0 || s > kMaxSeconds)
    throw std::invalid_argument("latency is a number of real seconds from 0 to 1000000, got " + w);
  return s;
}

WebResponse Answer(const WebKnobs& k) {
  // Checked before reachability, so a chosen status is returned even when the device is offline.
  // The split is at 400: 399 is a success, 400 a protocol error.
  if (k.reply == WebKnobs::Reply::Status)
    return k.status >= 400 ? WebResponse{WebRequestResult::ProtocolError, k.status, "HTTP/1.1 " + std::to_string(k.status)}
                           : WebResponse{WebRequestResult::Success, k.status, ""};
  if (Device::internetReachability == NetworkReachability::NotReachable)
    return {WebRequestResult::ConnectionError, 0, "Cannot resolve destination host"};
  return {WebRequestResult::Success, 200, ""};
}
}  // namespace

void WebKnobs::Apply(const std::vector<std::string>& w) {
  const char* usage = "expected: web reply auto|never|CODE | web latency SECONDS";
  if (w.size() != 2) throw std::invalid_argument(usage);
  if (w[0] == "latency") {
    latency = Seconds(w[1]);
  } else if (w[0] == "reply") {
    if (w[1] == "auto") reply = Reply::Auto;
    else if (w[1] == "never") reply = Reply::Never;
    else {
      size_t used = 0;
      long code = 0;
      try {
        code = std::stol(w[1], &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // std::stol stops at the first character it cannot use, so comparing lengths refuses
      // "200ok". The knobs are assigned only after this test, which keeps the earlier reply on bad
      // input.
      if (used != w[1].size() || code < 100 || code > 599) throw std::invalid_argument("reply is auto, never or an HTTP status 100 to 599, got " + w[1]);
      reply = Reply::Status;
      status = code;
    }
  } else {
    throw std::invalid_argument(usage);
  }
}

void WebSandbox::Head(const std::string& url, const WebRequestOptions& options,
                      std::function<void(const WebResponse&)> onDone) {
  requested_.push_back(url);
  // The wait here is the request's own timeout, not the latency knob: with a timeout of 5 made at
  // clock 2, the error is due at 7.
  if (knobs.reply == WebKnobs::Reply::Never) {
    // Replaces unusable timeouts with 0, since a NaN or infinite due time would break the
    // comparison in Tick or never be reached.
    double timeout = std::isfinite(options.timeout) && options.timeout > 0 ? options.timeout : 0.0;
    pending_.push_back({clock_ + timeout, {WebRequestResult::ConnectionError, 0, "Request timeout"}, std::move(onDone)});
    return;
  }
  pending_.push_back({clock_ + knobs.latency, Answer(knobs), std::move(onDone)});
}

void WebSandbox::Tick(double realDt) {
  clock_ += realDt;
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].due > clock_) {
      ++i;
      continue;
    }
    // Moved out before the erase, which shifts later entries down into this position; i therefore
    // stays unchanged for the next pass.
    Pending p = std::move(pending_[i]);
    pending_.erase(pending_.begin() + static_cast<long>(i));
    if (p.onDone) MainThread::Post([onDone = std::move(p.onDone), response = p.response] { onDone(response); });
  }
}
