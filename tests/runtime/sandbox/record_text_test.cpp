#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>
#include "runtime/sandbox/analytics_sandbox.h"
#include "runtime/sandbox/record_ring.h"
#include "runtime/sandbox/record_text.h"

namespace {
struct Note {
  RecordText<8> text;
};

// Texts about the inline room of 8 bytes, so that each slot goes from inline to the heap
// and back as the window is written over.
const std::vector<std::string> kTexts = {"",         "a",  "1234567", "12345678", "123456789", std::string(40, 'x'),
                                         "ab",       "",   std::string(9, 'y'),   "short",  std::string(100, 'z'),
                                         "12345678", "c"};
}  // namespace

TEST(RecordTextTest, AWindowWrittenOverReadsBackEveryTextWholeAcrossTheInlineRoom) {
  RecordRing<Note> ring(3);
  for (size_t i = 0; i < kTexts.size(); ++i) {
    ring.Next().text.Assign(kTexts[i]);
    const size_t first = i + 1 > 3 ? i + 1 - 3 : 0;
    ASSERT_EQ(ring.Records().size(), i + 1 - first);
    for (size_t k = first; k <= i; ++k) EXPECT_EQ(ring.At(k).text, kTexts[k]) << "record " << k << " after " << i;
  }
  // Copies and moves keep the text, inline or not; a moved-from text is empty.
  for (const std::string& t : kTexts) {
    RecordText<8> a(t), b;
    b = a;
    RecordText<8> c(std::move(a));
    EXPECT_EQ(b, t);
    EXPECT_EQ(c, t);
    EXPECT_TRUE(a.empty());  // NOLINT: reading the moved-from text is what is checked
    EXPECT_EQ(std::string(c) + "|", t + "|");
  }
}

TEST(RecordTextTest, KeptAnalyticsEventsReadBackTheirParametersWhateverTheSlotHeldBefore) {
  using Value = std::variant<std::string, double, int64_t>;
  const std::vector<std::vector<AnalyticsParameter>> events = {
      {{"ad_unit_name", std::string("ca-app-pub-3940256099942544/5224354917-and-more-to-pass-the-room")},
       {"value", 0.5}},
      {},
      {{"ad_unit_name", 1.25}, {"value", std::string("text now")}, {"count", int64_t{7}}},
      {{"p0", int64_t{0}}, {"p1", 1.0},   {"p2", std::string("two")}, {"p3", int64_t{3}}, {"p4", 4.0},
       {"p5", std::string(70, 'f')},     {"p6", int64_t{6}},          {"p7", 7.0},        {"p8", std::string("eight")},
       {"p9", int64_t{-9}},              {"a-parameter-name-longer-than-its-room", std::string("ten")}},
      {{"value", std::string("short")}},
  };
  AnalyticsSandbox analytics("");
  // The window's size is not a multiple of the list's: each slot is written over with
  // events of other shapes.
  const size_t n = 2 * AnalyticsSandbox::kWindow + 3;
  for (size_t i = 0; i < n; ++i) analytics.LogEvent("event-" + std::to_string(i % events.size()), events[i % events.size()]);
  // The window holds the last events in the order they came; each reads back as it was sent.
  const auto kept = analytics.Events();
  ASSERT_EQ(kept.size(), AnalyticsSandbox::kWindow);
  for (size_t k = 0; k < kept.size(); ++k) {
    const size_t e = (n - AnalyticsSandbox::kWindow + k) % events.size();
    const std::vector<AnalyticsParameter>& sent = events[e];
    EXPECT_EQ(kept[k].name, "event-" + std::to_string(e));
    ASSERT_EQ(kept[k].parameters.size(), sent.size()) << "event " << k;
    size_t i = 0;
    for (const KeptAnalyticsParameter& p : kept[k].parameters) {
      EXPECT_EQ(p.name, sent[i].name);
      Value got;
      if (const auto* text = std::get_if<KeptAnalyticsParameter::Text>(&p.value)) got = std::string(*text);
      else if (const auto* number = std::get_if<double>(&p.value)) got = *number;
      else got = std::get<int64_t>(p.value);
      EXPECT_EQ(got, sent[i].value) << "event " << k << ", parameter " << sent[i].name;
      ++i;
    }
  }
}
