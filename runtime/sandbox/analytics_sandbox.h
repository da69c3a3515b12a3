#pragma once
// AnalyticsSandbox: Firebase Analytics, headless. The last kWindow events are kept in memory,
// with the count (and the sum of the "value" parameter) of all events by name; every event
// is appended as one JSON line to <dataDir>/analytics.jsonl. That file rotates: when a line
// would take it past `rotateBytes`, it becomes analytics.jsonl.1 (the older ones move up to
// .2 ... and the one past `keepFiles` goes) and a new file starts. The file is never opened
// through a symbolic link: when the name is one, or cannot be opened, a warning names it and
// the events are kept in memory only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include "platform/firebase.h"
#include "runtime/sandbox/index_iterator.h"
#include "runtime/sandbox/record_ring.h"
#include "runtime/sandbox/record_text.h"

// A kept parameter: an AnalyticsParameter with its texts held inline.
struct KeptAnalyticsParameter {
  using Text = RecordText<48>;
  RecordText<24> name;
  std::variant<Text, double, int64_t> value;
};

// An event's parameters as kept: the first kInline inside the event, any after them in a
// list that keeps its room, so that writing a kept event over allocates nothing.
class AnalyticsParameters {
 public:
  static constexpr size_t kInline = 8;
  using Iterator = IndexIterator<AnalyticsParameters, KeptAnalyticsParameter>;
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const KeptAnalyticsParameter& At(size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }
  const KeptAnalyticsParameter& operator[](size_t i) const { return At(i); }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, count_}; }
  void Assign(const std::vector<AnalyticsParameter>& parameters);

 private:
  KeptAnalyticsParameter inline_[kInline];
  std::vector<KeptAnalyticsParameter> more_;
  size_t count_ = 0;
};

struct AnalyticsEvent {
  RecordText<40> name;
  AnalyticsParameters parameters;
};

struct AnalyticsFileLimits {
  uint64_t rotateBytes = 1 << 20;  // about 30 simulated hours of play
  int keepFiles = 4;               // analytics.jsonl.1 to .4
};

class AnalyticsSandbox : public FirebaseAnalytics {
 public:
  static constexpr size_t kWindow = 256;
  explicit AnalyticsSandbox(const std::string& dataDir, AnalyticsFileLimits limits = {});
  ~AnalyticsSandbox() override;
  AnalyticsSandbox(const AnalyticsSandbox&) = delete;
  AnalyticsSandbox& operator=(const AnalyticsSandbox&) = delete;
  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  // The kept events, oldest first.
  RecordRing<AnalyticsEvent>::Window Events() const { return events_.Records(); }
  size_t Total() const { return events_.Total(); }
  // Remembers the counts now and returns Total(), for Count(name, from) since this mark.
  size_t Mark();
  // Events named `name` from sequence number `from` on: exact from 0, from the last mark and
  // from within the window.
  int Count(const std::string& name, size_t from = 0) const;
  // The sum of the double "value" parameter over every event named `name`.
  double ValueSum(const std::string& name) const;
  bool CollectionEnabled() const { return collectionEnabled_; }
  const std::string& FilePath() const { return path_; }

 private:
  struct Counter {
    std::string name;
    int count = 0;
    int atMark = 0;
    double valueSum = 0;
  };
  void Append(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
  void Open();
  void Rotate();

  std::string path_;
  AnalyticsFileLimits limits_;
  int fd_ = -1;
  uint64_t fileBytes_ = 0;
  std::string line_;  // the line being written, its room kept between events
  bool collectionEnabled_ = false;
  RecordRing<AnalyticsEvent> events_;
  std::vector<Counter> counters_;
  size_t mark_ = 0;
  static const std::vector<AnalyticsParameter> kNone;
};
