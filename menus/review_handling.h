#pragma once
// ReviewHandling: the rating panel's stars. Any star answers the prompt for good ("RateUsStatus"
// 5); four stars or more also open the store's review flow.

#include <string>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

class ReviewHandling : public Component {
 public:
  static constexpr int kAnswered = 5;

  Ref<GameObject> Hand;
  Ref<GameObject> ReviewPannel;
  Ref<GameObject> ReviewObject;
  std::vector<Ref<GameObject>> AllStars;

  void FillStars(float fillAmount);
  void starClick(const std::string& eventName);
  void LetterClick();

  static void describe(TypeBuilder<ReviewHandling>& t);

 private:
  Routine HidePanelSoon();
};
