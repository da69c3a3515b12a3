#include <algorithm>
#include "platform/engine/time.h"
#include "platform/vehicle_kit.h"

namespace {
// The enabled buttons in the order they were enabled. Entries leave in OnDisable, which
// also runs when a button is destroyed, so the list never holds a dead button.
std::vector<PedalButton*>& ActiveList() {
  static std::vector<PedalButton*> list;
  return list;
}
}  // namespace

const std::vector<PedalButton*>& PedalButton::Active() { return ActiveList(); }

void PedalButton::describe(TypeBuilder<PedalButton>& t) {
  t.field("role", &PedalButton::role, {"Gas", "Brake", "Left", "Right", "Nitro", "Handbrake"})
      .field("pressing", &PedalButton::pressing)
      .field("input", &PedalButton::input)
      .field("sensitivity", &PedalButton::sensitivity)
      .field("gravity", &PedalButton::gravity)
      .op("OnPress", &PedalButton::OnPress)
      .op("OnRelease", &PedalButton::OnRelease);
}

void PedalButton::OnEnable() {
  // The engine pairs every OnEnable with an OnDisable, so the button is not listed yet.
  ActiveList().push_back(this);
}

void PedalButton::OnDisable() { std::erase(ActiveList(), this); }

// Game time: at time scale 0 a held button keeps its value.
void PedalButton::Update() {
  float target = pressing ? 1.0f : 0.0f;
  float rate = pressing ? sensitivity : gravity;
  input = Mathf::MoveTowards(input, target, std::max(rate, 0.0f) * Time::deltaTime);
}
