/*
 * Fills, shows and hides one prize display. AssignValues writes the content, PlayAnim activates
 * the object and starts a state, and AnimEndCoin resets the spin manager before hiding the object.
 */
#include "rewards/end_reward_object.h"

#include "platform/engine/game_object.h"
#include "rewards/spin_manager.h"

void EndRewardObject::AssignValues(Color clr, const std::string& sp, float val) {
  if (bgSpriteRend) bgSpriteRend->color = clr;
  if (iconSpriteRend) iconSpriteRend->sprite = sp;
  if (iconSpriteRend1) iconSpriteRend1->sprite = sp;
  // The cast drops the fraction, so 250.9 is written as 250.
  std::string text = std::to_string(static_cast<long long>(val));
  if (quantText) quantText->text = text;
  if (quantText1) quantText1->text = text;
}

void EndRewardObject::PlayAnim(const std::string& _s) {
  // Activation comes first, since an animator on an inactive object does not play.
  gameObject->SetActive(true);
  if (_anim) _anim->Play(_s);
}

void EndRewardObject::SetActive(bool state) { gameObject->SetActive(state); }

void EndRewardObject::AnimEndCoin() {
  // Without a manager the reset is skipped, but the display is still hidden.
  if (SpinManager* manager = SpinManager::Instance()) manager->ResetSpin();
  gameObject->SetActive(false);
}

void EndRewardObject::describe(TypeBuilder<EndRewardObject>& t) {
  using E = EndRewardObject;
  t.field("_anim", &E::_anim)
      .field("bgSpriteRend", &E::bgSpriteRend)
      .field("iconSpriteRend", &E::iconSpriteRend)
      .field("iconSpriteRend1", &E::iconSpriteRend1)
      .field("quantText", &E::quantText)
      .field("quantText1", &E::quantText1)
      .op("PlayAnim", &E::PlayAnim)
      .op("SetActive", &E::SetActive)
      .op("AnimEndCoin", &E::AnimEndCoin);
}
