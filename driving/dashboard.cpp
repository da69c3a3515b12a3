/*
 * Follows the car announced last by the spawn event and copies its figures to the HUD in
 * LateUpdate. Without a target the readouts keep their last content.
 */
#include "driving/dashboard.h"

#include <charconv>
#include <cmath>
#include "driving/kt_player_handler.h"
#include "platform/engine/math.h"

void Dashboard::OnEnable() {
  // The callback captures this, so OnDisable must remove it by the stored id.
  spawned_ = KT_PlayerHandler::OnPlayerSpawned.Add([this](KT_PlayerHandler* h) { target = h; });
}

void Dashboard::OnDisable() { KT_PlayerHandler::OnPlayerSpawned.Remove(spawned_); }

namespace {
// Writes `value` as a whole number into `text` without allocating when it is unchanged.
void ShowWhole(const Ref<Text>& text, float value) {
  if (!text) return;
  // The longest int, -2147483648, takes 11 characters; to_chars adds no terminator, hence the
  // explicit length.
  char buffer[16];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, Mathf::FloorToInt(value));
  size_t length = static_cast<size_t>(end - buffer);
  if (text->text.compare(0, std::string::npos, buffer, length) != 0) text->text.assign(buffer, length);
}
}  // namespace

void Dashboard::LateUpdate() {
  KT_PlayerHandler* h = target.Get();
  if (!h) return;
  ShowWhole(speedText, std::fabs(h->speed));
  ShowWhole(scoreText, h->score);
  ShowWhole(nearMissText, static_cast<float>(h->nearMisses));
  // Rounded up, so 0.2 s left still shows 1 and 0 appears only once time is up.
  ShowWhole(timerText, std::ceil(h->timeLeft));
  if (bombGauge) bombGauge->SetFillAmount(h->bombHealth / 100.0f);
}

void Dashboard::describe(TypeBuilder<Dashboard>& t) {
  t.field("speedText", &Dashboard::speedText)
      .field("scoreText", &Dashboard::scoreText)
      .field("nearMissText", &Dashboard::nearMissText)
      .field("timerText", &Dashboard::timerText)
      .field("bombGauge", &Dashboard::bombGauge);
}
