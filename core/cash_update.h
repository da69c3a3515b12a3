#pragma once
// CashUpdate: a text readout of the cash and, optionally, of the bounty. It refreshes when
// the wallet reports a change (only while enabled: it listens from OnEnable to OnDisable)
// and then counts the number up over 1.5 s from the stored value to the stored value plus
// its amount to add. A direct write to "Currency" raises no event and so shows only at the
// next change event. Every event starts a new count-up; one still running on the same text
// goes on, so the most recent one to write in a frame wins.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/reflection.h"
#include "platform/engine/text.h"

class DATASAVER;

class CashUpdate : public Component {
 public:
  static constexpr float kCountSeconds = 1.5f;

  Ref<Text> CashText;
  Ref<Text> BountyText;
  Ref<DATASAVER> database;
  int CoinAMountToAdd = 0;
  int BountyAmountToAdd = 0;
  bool Cash = true;
  bool Bounty = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void updateCash();
  void updateBounty();

  // The value shown `elapsed` seconds into a count-up from `start` to `target` over
  // `duration`: floor(clamp(elapsed / duration, 0, 1) * (target - start) + start), exact
  // at both ends; the target at once for a duration of 0 or less.
  static int CountValue(int start, int target, float elapsed, float duration);

  static void describe(TypeBuilder<CashUpdate>& t);

 private:
  Routine CountUp(Ref<Text> text, int start, int target, float duration);
  ListenerId cashListener_, bountyListener_;
  bool cashListening_ = false, bountyListening_ = false;
};
