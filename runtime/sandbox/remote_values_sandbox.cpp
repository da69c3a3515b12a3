/*
 * Serves reads from an in-memory map of texts and turns each fetch into a callback that falls due
 * on a clock moved by Tick. A fetch leaves the map untouched, so values can be read before one
 * completes.
 */
#include "runtime/sandbox/remote_values_sandbox.h"

#include "platform/services.h"
#include "runtime/core/engine.h"

namespace {
std::unique_ptr<RemoteValuesSandbox> current;
}

void RemoteValuesSandbox::Install() {
  current = std::make_unique<RemoteValuesSandbox>();
  current->Set("Version_Check", "true");
  current->Set("Latest_version", "1.0");
  Services::SetRemoteValues(current.get());
  Engine::Current().AddServiceTicker([](double realDt) {
    if (current) current->Tick(realDt);
  });
}

void RemoteValuesSandbox::Uninstall() {
  Services::SetRemoteValues(nullptr);
  current.reset();
}

RemoteValuesSandbox* RemoteValuesSandbox::Current() { return current.get(); }

// At clock 2.0 with latency 0.3 the callback is due at 2.3; the cache expiration does not shorten
// that wait.
void RemoteValuesSandbox::FetchAsync(double cacheExpirationSeconds, std::function<void()> done) {
  ++fetches_;
  pending_.emplace_back(now_ + latency, std::move(done));
}

bool RemoteValuesSandbox::GetBoolean(const std::string& name) {
  auto it = values_.find(name);
  // Only the exact texts "true" and "1" count: "True" and an absent name both give false.
  return it != values_.end() && (it->second == "true" || it->second == "1");
}

std::string RemoteValuesSandbox::GetString(const std::string& name) {
  auto it = values_.find(name);
  return it == values_.end() ? std::string() : it->second;
}

void RemoteValuesSandbox::Tick(double realDt) {
  now_ += realDt;
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].first > now_ + 1e-9) {
      ++i;
      continue;
    }
    auto done = std::move(pending_[i].second);
    // The next entry slides into position i, so i stays put.
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    Engine::Current().Post(std::move(done));
  }
}
