#pragma once
// rateUsManager: the rating prompt that survives scene loads and opens the rating panel
// after a highway run. Two states: open ("RateUsStatus" 0) and answered (5, for good);
// once answered it shows nothing.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

class rateUsManager : public Component {
 public:
  static inline Ref<rateUsManager> instance;

  Ref<GameObject> rateUsObject;

  void Start() override;
  void activeRateUs();

  static void describe(TypeBuilder<rateUsManager>& t);
};
