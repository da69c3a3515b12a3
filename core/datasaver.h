#pragma once
// DATASAVER: the wallet. The single access point to the player's cash, the bounty score and
// the progress counters with their claimed flags. Every value lives in the stored settings;
// nothing is cached here. Each setter writes first, then raises its change event.
//
// The first wallet created becomes `instance` and survives scene loads; a copy in a later
// scene destroys its own object when created.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/reflection.h"

class DATASAVER : public Component {
 public:
  static inline Ref<DATASAVER> instance;

  static inline Event<> allCashUpdate;
  static inline Event<> allBountyUpdate;
  static inline Event<> PolicekilledUpdate;
  static inline Event<> CivilianKilledUpdate;
  static inline Event<> TotalDrive;
  static inline Event<> MissionPlayedevent;
  static inline Event<> GangsterKilledEvent;
  static inline Event<> DriftScoreEvent;
  static inline Event<> DestroypoliceCarEvent;
  static inline Event<> PurchaseTwoCarEvent;
  static inline Event<> MissionCompletedevent;
  static inline Event<> EnterBikeEvent;

  void Awake() override;

  int Coins() const;
  void SetCoins(int value);  // stored as given, negative values included
  int Bounty() const;
  void SetBounty(int value);
  int PoliceKilled() const;
  void SetPoliceKilled(int value);
  int CivilianKilled() const;
  void SetCivilianKilled(int value);
  float TotalDriveVehicle() const;
  void SetTotalDriveVehicle(float value);
  int PoliceRewardClaimed() const;
  void SetPoliceRewardClaimed(int value);
  int CivilianRewardClaimed() const;
  void SetCivilianRewardClaimed(int value);
  int DrivenKMSRewardClaimed() const;
  void SetDrivenKMSRewardClaimed(int value);
  int PurchaseTwoCar() const;
  void SetPurchaseTwoCar(int value);
  int PurchaseTwoCarClaimed() const;
  void SetPurchaseTwoCarClaimed(int value);
  int DestroyPoliceCars() const;
  void SetDestroyPoliceCars(int value);
  int DestroyPoliceCarsClaimed() const;
  void SetDestroyPoliceCarsClaimed(int value);
  int DriftScore() const;
  void SetDriftScore(int value);
  int DriftScoreClaimed() const;
  void SetDriftScoreClaimed(int value);
  int GangsterKilled() const;
  void SetGangsterKilled(int value);
  int GangsterKilledClaimed() const;
  void SetGangsterKilledClaimed(int value);
  int MissionPlayed() const;
  void SetMissionPlayed(int value);
  int MissionPlayedClaimed() const;
  void SetMissionPlayedClaimed(int value);
  int MissionCompleted() const;
  void SetMissionCompleted(int value);
  int MissionCompletedClaimed() const;
  void SetMissionCompletedClaimed(int value);
  int EnterBike() const;
  void SetEnterBike(int value);
  int EnterBikeClaimed() const;
  void SetEnterBikeClaimed(int value);

  // Adds to the cash, saturating at the int limits; flushes the store; raises allCashUpdate.
  void AddCoins(int amount);
  // Subtracts, never below 0 (nor above the int maximum); flushes; raises allCashUpdate.
  void SpendCoins(int amount);
  int GetCoins() const;

  static void describe(TypeBuilder<DATASAVER>& t);

 private:
  static void Write(const char* key, int value, const Event<>* changed);
};
