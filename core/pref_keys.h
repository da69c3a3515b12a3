#pragma once
// Every key the game keeps in the stored settings, in one place. Keys are case-sensitive
// and keep their historical spellings ("CarHealh", "RadomValue"): stored data depends on
// them. Flags are ints where 1 means set. Composite keys are built only by the functions
// below: a prefix followed by a plain decimal number, or an object name followed by a suffix.

#include <string>
#include <string_view>
#include "core/mode.h"

struct PrefKeys {
  // Wallet and progress counters.
  static constexpr const char* Currency = "Currency";
  static constexpr const char* Bounty = "bounty";
  static constexpr const char* PoliceKilled = "PoliceKilled";
  static constexpr const char* CivilianKilled = "CivilianKilled";
  static constexpr const char* VehicleDriven = "VehicleDriven";  // float
  static constexpr const char* PoliceRewardClaimed = "PoliceRewardClaimed";
  static constexpr const char* CivilianRewardClaimed = "CivilianRewardClaimed";
  static constexpr const char* DrivenKMSRewardClaimed = "DrivenKMSRewardClaimed";
  static constexpr const char* PurchaseTwoCar = "PurchaseTwoCar";
  static constexpr const char* PurchaseTwoCarClaimed = "PurchaseTwoCarClaimed";
  static constexpr const char* DestroyPoliceCars = "DestroyPoliceCars";
  static constexpr const char* DestroyPoliceCarsClaimed = "DestroyPoliceCarsClaimed";
  static constexpr const char* DriftScore = "DriftScore";
  static constexpr const char* DriftScoreClaimed = "DriftScoreClaimed";
  static constexpr const char* GangsterKilled = "GangsterKilled";
  static constexpr const char* GangsterKilledClaimed = "GangsterKilledClaimed";
  static constexpr const char* MissionPlayed = "MissionPlayed";
  static constexpr const char* MissionPlayedClaimed = "MissionPlayedClaimed";
  static constexpr const char* MissionCompleted = "MissionCompleted";
  static constexpr const char* MissionCompletedClaimed = "MissionCompletedClaimed";
  static constexpr const char* EnterBike = "EnterBike";
  static constexpr const char* EnterBikeClaimed = "EnterBikeClaimed";

  // Garage, selection and navigation between scenes.
  static constexpr const char* SelectedPlayerCarIndex = "SelectedPlayerCarIndex";
  static constexpr const char* SelectedModeIndex = "SelectedModeIndex";
  static constexpr const char* ComingFromOpenWorld = "ComingFromOpenWorld";
  static constexpr const char* GoToGarage = "GoToGarage";
  static constexpr const char* GoToModes = "GoToModes";
  static constexpr const char* UnlockAllCars = "UnlockAllCars";
  static constexpr const char* BestScoreOneWay = "bestScoreOneWay";
  static constexpr const char* BestScoreTwoWay = "bestScoreTwoWay";
  static constexpr const char* BestScoreTimeAttack = "bestScoreTimeAttack";
  static constexpr const char* BestScoreBomb = "bestScoreBomb";
  static constexpr const char* TotalPlayedCount = "TotalPlayedCount";
  static constexpr const char* NotSpin = "NotSpin";

  // First run, profile and settings.
  static constexpr const char* OnceAdded = "onceAdded";
  static constexpr const char* Sound = "Sound";  // float
  static constexpr const char* QualityLevel = "QualityLevel";
  static constexpr const char* InputData = "InputData";  // text
  static constexpr const char* InputDate = "InputDate";  // text
  static constexpr const char* OnetimenameSet = "OnetimenameSet";
  static constexpr const char* OneTimeNameSet = "OneTimeNameSet";
  static constexpr const char* OneTimeNameSet2 = "OneTimeNameSet2";
  static constexpr const char* Privacy = "Privacy";
  static constexpr const char* Flag = "Flag";
  static constexpr const char* VehiclesOwned = "VehiclesOwned";
  static constexpr const char* NetWorth = "NetWorth";
  static constexpr const char* MusicVolume = "MusicVolume";  // float
  static constexpr const char* RateUsStatus = "RateUsStatus";

  // Driving and vehicle vitals.
  static constexpr const char* RampValue = "RampValue";
  static constexpr const char* CallTimeInt = "CallTimeInt";
  static constexpr const char* Speedcameraad = "speedcameraad";
  static constexpr const char* NosCount = "NOS_COUNT";
  static constexpr const char* RaceNosCount = "RACE_NOS_COUNT";
  static constexpr const char* DisableFuelAndHealth = "DisableFuelAndHealth";

  // Rewards.
  static constexpr const char* SpinCount = "SpinCount";
  static constexpr const char* OneSpinFree = "OneSpinFree";
  static constexpr const char* LastSpinResetTime = "LastSpinResetTime";  // text
  static constexpr const char* TimerKey = "TIMER_KEY";                   // text
  static constexpr const char* SpinOnceopened = "SpinOnceopened";
  static constexpr const char* Timepassed = "Timepassed";    // float
  static constexpr const char* LastClaimed = "LastClaimed";  // text
  static constexpr const char* Clicked = "clicked";
  static constexpr const char* LastClaimedDay = "lastClaimedDay";
  static constexpr const char* LeaveTimeData = "LeaveTimeData";  // text
  static constexpr const char* SpinAvail = "SpinAvail";
  static constexpr const char* FirstTime = "FirstTime";
  static constexpr const char* RadomValue = "RadomValue";
  static constexpr const char* CoinsCount = "COINS_COUNT";  // default of the fortune wheel's key setting

  // Advertising and analytics.
  static constexpr const char* RemoveAds = "RemoveAds";
  static constexpr const char* RemoveAdsTimer = "RemoveAdsTimer";
  static constexpr const char* PlayCount = "PlayCount";
  static constexpr const char* ShowSecondDayAd = "ShowSecondDayAd";
  static constexpr const char* ShowThirdDayAd = "ShowThirdDayAd";

  static constexpr int kDays = 7;       // daily bonus slots "Day0".."Day6"
  static constexpr int kVehicles = 25;  // "Vehicle0".."Vehicle24"

  // The car object's name followed by "Owned".
  static std::string Owned(std::string_view carObjectName);
  // "CarHealh" / "CarFuel" followed by the vehicle index.
  static std::string CarHealth(int vehicleIndex);
  static std::string CarFuel(int vehicleIndex);
  // "Day" followed by 0..6.
  static std::string Day(int dayIndex);
  // "Vehicle" followed by 0..24.
  static std::string Vehicle(int index);
  // The best-score key of a highway mode; empty for OpenWorld, which keeps no score.
  static std::string BestScore(Mode mode);
};
