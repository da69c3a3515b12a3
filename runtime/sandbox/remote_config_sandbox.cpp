/*
 * Keeps three tables of values and fills them through completions that Tick runs once they are
 * due. A fetch writes only fetched_, which reads do not see until ActivateAsync copies it to
 * active_, so a caller should activate from the fetch's callback or later. Each completion changes
 * the state first and calls back last, so the callback reads the new state.
 */
#include "runtime/sandbox/remote_config_sandbox.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include "platform/engine/device.h"

namespace {
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// The clock stands still between ticks: asked at 10 with a delay of 0.5, work is due at 10.5, and
// ticks of 0.2 complete it on the third. A delay of 0 still waits for a tick.
void RemoteConfigSandbox::Schedule(double delay, std::function<void()> complete) {
  pending_.push_back({clock_ + delay, std::move(complete)});
}

void RemoteConfigSandbox::SetDefaultsAsync(const std::map<std::string, std::string>& defaults,
                                           std::function<void()> onDone) {
  // Thrown from the call itself with nothing scheduled, so onDone does not run.
  if (!knobs_.defaultsError.empty()) throw std::runtime_error(knobs_.defaultsError);
  Schedule(0, [this, defaults, onDone] {
    defaults_ = defaults;
    if (onDone) onDone();
  });
}

void RemoteConfigSandbox::FetchAsync(TimeSpan, std::function<void(TaskOutcome)> onDone) {
  ++fetches_;
  TaskOutcome task = knobs_.fetchTask;
  LastFetchStatus status = knobs_.fetchStatus;
  if (Device::internetReachability == NetworkReachability::NotReachable) {
    task = TaskOutcome::Faulted;
    status = LastFetchStatus::Failure;
  }
  Schedule(knobs_.latency, [this, task, status, values = knobs_.server, onDone] {
    info_.lastFetchStatus = status;
    // The status alone decides whether values are stored; a faulted task with status Success still
    // stores them.
    if (status == LastFetchStatus::Success) {
      fetched_ = values;
      info_.fetchTime = DateTime::UtcNow();
    }
    if (onDone) onDone(task);
  });
}

void RemoteConfigSandbox::ActivateAsync(std::function<void()> onDone) {
  Schedule(0, [this, onDone] {
    // Replaces the whole table, so a key the server has dropped falls back to its default.
    active_ = fetched_;
    ++activations_;
    if (onDone) onDone();
  });
}

void RemoteConfigSandbox::Tick(double realDt) {
  clock_ += realDt;
  if (pending_.empty()) return;
  // Completions may ask for more work; that waits for a later tick.
  due_.clear();
  // Work due on one tick completes in the order it was asked for, even if a later request fell due
  // earlier. It leaves pending_ before it runs, because a completion that schedules more could
  // reallocate the vector under the loop.
  auto firstLater = std::stable_partition(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.due <= clock_; });
  std::move(pending_.begin(), firstLater, std::back_inserter(due_));
  pending_.erase(pending_.begin(), firstLater);
  for (Pending& p : due_) p.complete();
  due_.clear();
}

const std::string* RemoteConfigSandbox::Find(const std::string& key) const {
  if (auto t = knobs_.throwing.find(key); t != knobs_.throwing.end()) throw std::runtime_error(t->second);
  if (auto a = active_.find(key); a != active_.end()) return &a->second;
  if (auto d = defaults_.find(key); d != defaults_.end()) return &d->second;
  return nullptr;
}

bool RemoteConfigSandbox::GetBoolean(const std::string& key) {
  const std::string* text = Find(key);
  if (!text) return false;
  std::string v = Lower(*text);
  if (v == "1" || v == "true" || v == "t" || v == "yes" || v == "y" || v == "on") return true;
  if (v.empty() || v == "0" || v == "false" || v == "f" || v == "no" || v == "n" || v == "off") return false;
  throw std::invalid_argument("[Value: " + *text + "] cannot be converted to a boolean.");
}

int64_t RemoteConfigSandbox::GetLong(const std::string& key) {
  const std::string* text = Find(key);
  if (!text || text->empty()) return 0;
  int64_t v = 0;
  // std::from_chars stops at the first character that does not fit: "60.5" gives 60 and stops at
  // the point, so the end test refuses it.
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
  if (ec != std::errc() || end != text->data() + text->size())
    throw std::invalid_argument("[Value: " + *text + "] cannot be converted to a long.");
  return v;
}

std::string RemoteConfigSandbox::GetString(const std::string& key) {
  const std::string* text = Find(key);
  return text ? *text : std::string();
}
