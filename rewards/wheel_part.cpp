/*
 * Ties a sector to its prize by sibling order: one index picks both its label and the reward
 * reported on contact.
 */
#include "rewards/wheel_part.h"

#include <string>
#include "platform/engine/transform.h"
#include "rewards/fortune_wheel.h"
#include "rewards/fortune_wheel_config.h"

void WheelPart::Start() {
  myIndex = transform->GetSiblingIndex();
  FortuneWheelConfig* config = FortuneWheelConfig::Instance();
  // Sectors past the end of the prize list keep their text.
  if (valueText && config && myIndex < static_cast<int>(config->prizes.size()))
    valueText->text = std::to_string(config->prizes[static_cast<size_t>(myIndex)]);
}

void WheelPart::OnTriggerEnter2D(Collider2D& other) {
  if (FortuneWheel* wheel = FortuneWheel::Instance()) wheel->SetSelectedReward(transform->GetSiblingIndex());
}
