#pragma once
// EndRewardObject: a tile's end-of-spin display. Its animator's states end with the message
// AnimEndCoin, which unlocks the spin wheel and hides the display again.

#include <string>
#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"

class EndRewardObject : public Component {
 public:
  Ref<Animator> _anim;
  Ref<Image> bgSpriteRend;
  Ref<Image> iconSpriteRend;
  Ref<Image> iconSpriteRend1;
  Ref<Text> quantText;
  Ref<Text> quantText1;

  void AssignValues(Color clr, const std::string& sp, float val);
  void PlayAnim(const std::string& _s);
  void SetActive(bool state);
  void AnimEndCoin();

  static void describe(TypeBuilder<EndRewardObject>& t);
};
