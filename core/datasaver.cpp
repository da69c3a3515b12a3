/*
 * Keeps the player's cash and progress counters in PlayerPrefs and announces changes through
 * events. The getters go to the store on each call, with 0 for a key not yet written, and a setter
 * stores the number and raises the event that belongs to it, if there is one. CashUpdate's
 * readouts hang on the cash and bounty events. AddCoins and SpendCoins also call Save before
 * announcing, which the plain setters do not. One instance serves the whole program; Awake picks
 * it and removes later ones.
 */
#include "core/datasaver.h"

#include <algorithm>
#include "core/pref_keys.h"
#include "core/saturating.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"

// The first to wake claims instance and is kept across scene loads; a scene that brings its own
// copy then loses that copy here. If instance is already this object, nothing needs doing.
void DATASAVER::Awake() {
  if (!instance) {
    instance = this;
    DontDestroyOnLoad(gameObject);
  } else if (instance.Get() != this) {
    // Destroys the object this component sits on, so no member may be used after this call.
    DestroyImmediate(gameObject);
  }
}

// Stores first and raises the event second, so a listener that reads the value back, as
// CashUpdate::updateCash does, gets the new number. The old value is not compared: writing 5 over
// 5 raises the event again. A null changed means a silent write.
void DATASAVER::Write(const char* key, int value, const Event<>* changed) {
  PlayerPrefs::SetInt(key, value);
  if (changed) changed->Invoke();
}

int DATASAVER::Coins() const { return PlayerPrefs::GetInt(PrefKeys::Currency, 0); }
// There is no lower bound here: a negative v is stored as it is, whereas SpendCoins stops at 0.
void DATASAVER::SetCoins(int v) { Write(PrefKeys::Currency, v, &allCashUpdate); }
int DATASAVER::Bounty() const { return PlayerPrefs::GetInt(PrefKeys::Bounty, 0); }
void DATASAVER::SetBounty(int v) { Write(PrefKeys::Bounty, v, &allBountyUpdate); }
int DATASAVER::PoliceKilled() const { return PlayerPrefs::GetInt(PrefKeys::PoliceKilled, 0); }
void DATASAVER::SetPoliceKilled(int v) { Write(PrefKeys::PoliceKilled, v, &PolicekilledUpdate); }
int DATASAVER::CivilianKilled() const { return PlayerPrefs::GetInt(PrefKeys::CivilianKilled, 0); }
void DATASAVER::SetCivilianKilled(int v) { Write(PrefKeys::CivilianKilled, v, &CivilianKilledUpdate); }
float DATASAVER::TotalDriveVehicle() const { return PlayerPrefs::GetFloat(PrefKeys::VehicleDriven, 0.0f); }
// Repeats the two steps of Write, because that one takes an int and this value is a float.
void DATASAVER::SetTotalDriveVehicle(float v) {
  PlayerPrefs::SetFloat(PrefKeys::VehicleDriven, v);
  TotalDrive.Invoke();
}
int DATASAVER::PoliceRewardClaimed() const { return PlayerPrefs::GetInt(PrefKeys::PoliceRewardClaimed, 0); }
// The claimed counters are written silently, so whoever displays one has to read it again after a
// change.
void DATASAVER::SetPoliceRewardClaimed(int v) { Write(PrefKeys::PoliceRewardClaimed, v, nullptr); }
int DATASAVER::CivilianRewardClaimed() const { return PlayerPrefs::GetInt(PrefKeys::CivilianRewardClaimed, 0); }
void DATASAVER::SetCivilianRewardClaimed(int v) { Write(PrefKeys::CivilianRewardClaimed, v, nullptr); }
int DATASAVER::DrivenKMSRewardClaimed() const { return PlayerPrefs::GetInt(PrefKeys::DrivenKMSRewardClaimed, 0); }
void DATASAVER::SetDrivenKMSRewardClaimed(int v) { Write(PrefKeys::DrivenKMSRewardClaimed, v, nullptr); }
int DATASAVER::PurchaseTwoCar() const { return PlayerPrefs::GetInt(PrefKeys::PurchaseTwoCar, 0); }
void DATASAVER::SetPurchaseTwoCar(int v) { Write(PrefKeys::PurchaseTwoCar, v, &PurchaseTwoCarEvent); }
int DATASAVER::PurchaseTwoCarClaimed() const { return PlayerPrefs::GetInt(PrefKeys::PurchaseTwoCarClaimed, 0); }
void DATASAVER::SetPurchaseTwoCarClaimed(int v) { Write(PrefKeys::PurchaseTwoCarClaimed, v, nullptr); }
int DATASAVER::DestroyPoliceCars() const { return PlayerPrefs::GetInt(PrefKeys::DestroyPoliceCars, 0); }
void DATASAVER::SetDestroyPoliceCars(int v) { Write(PrefKeys::DestroyPoliceCars, v, &DestroypoliceCarEvent); }
int DATASAVER::DestroyPoliceCarsClaimed() const { return PlayerPrefs::GetInt(PrefKeys::DestroyPoliceCarsClaimed, 0); }
void DATASAVER::SetDestroyPoliceCarsClaimed(int v) { Write(PrefKeys::DestroyPoliceCarsClaimed, v, nullptr); }
int DATASAVER::DriftScore() const { return PlayerPrefs::GetInt(PrefKeys::DriftScore, 0); }
void DATASAVER::SetDriftScore(int v) { Write(PrefKeys::DriftScore, v, &DriftScoreEvent); }
int DATASAVER::DriftScoreClaimed() const { return PlayerPrefs::GetInt(PrefKeys::DriftScoreClaimed, 0); }
void DATASAVER::SetDriftScoreClaimed(int v) { Write(PrefKeys::DriftScoreClaimed, v, nullptr); }
int DATASAVER::GangsterKilled() const { return PlayerPrefs::GetInt(PrefKeys::GangsterKilled, 0); }
void DATASAVER::SetGangsterKilled(int v) { Write(PrefKeys::GangsterKilled, v, &GangsterKilledEvent); }
int DATASAVER::GangsterKilledClaimed() const { return PlayerPrefs::GetInt(PrefKeys::GangsterKilledClaimed, 0); }
void DATASAVER::SetGangsterKilledClaimed(int v) { Write(PrefKeys::GangsterKilledClaimed, v, nullptr); }
int DATASAVER::MissionPlayed() const { return PlayerPrefs::GetInt(PrefKeys::MissionPlayed, 0); }
void DATASAVER::SetMissionPlayed(int v) { Write(PrefKeys::MissionPlayed, v, &MissionPlayedevent); }
int DATASAVER::MissionPlayedClaimed() const { return PlayerPrefs::GetInt(PrefKeys::MissionPlayedClaimed, 0); }
void DATASAVER::SetMissionPlayedClaimed(int v) { Write(PrefKeys::MissionPlayedClaimed, v, nullptr); }
int DATASAVER::MissionCompleted() const { return PlayerPrefs::GetInt(PrefKeys::MissionCompleted, 0); }
// Independent of MissionPlayed: setting this one does not raise the other, nor is it held to the
// other's value.
void DATASAVER::SetMissionCompleted(int v) { Write(PrefKeys::MissionCompleted, v, &MissionCompletedevent); }
int DATASAVER::MissionCompletedClaimed() const { return PlayerPrefs::GetInt(PrefKeys::MissionCompletedClaimed, 0); }
void DATASAVER::SetMissionCompletedClaimed(int v) { Write(PrefKeys::MissionCompletedClaimed, v, nullptr); }
int DATASAVER::EnterBike() const { return PlayerPrefs::GetInt(PrefKeys::EnterBike, 0); }
void DATASAVER::SetEnterBike(int v) { Write(PrefKeys::EnterBike, v, &EnterBikeEvent); }
int DATASAVER::EnterBikeClaimed() const { return PlayerPrefs::GetInt(PrefKeys::EnterBikeClaimed, 0); }
void DATASAVER::SetEnterBikeClaimed(int v) { Write(PrefKeys::EnterBikeClaimed, v, nullptr); }

// Reads, adds, stores, saves and only then tells the listeners. Saturating::Add is used instead of
// a plain +, whose overflow would be undefined for int. There is no floor at 0: adding -50 to 20
// stores -30.
void DATASAVER::AddCoins(int amount) {
  PlayerPrefs::SetInt(PrefKeys::Currency, Saturating::Add(GetCoins(), amount));
  PlayerPrefs::Save();
  allCashUpdate.Invoke();
}

// Spending 50 out of 30 stores 0 and reports nothing, so a caller that must refuse an unaffordable
// purchase has to compare with GetCoins first. A negative amount raises the balance: -20 out of 30
// gives 50.
void DATASAVER::SpendCoins(int amount) {
  PlayerPrefs::SetInt(PrefKeys::Currency, std::max(Saturating::Subtract(GetCoins(), amount), 0));
  PlayerPrefs::Save();
  allCashUpdate.Invoke();
}

// Reads the same key as Coins; this name is registered as an operation, Coins as a property.
int DATASAVER::GetCoins() const { return PlayerPrefs::GetInt(PrefKeys::Currency, 0); }

void DATASAVER::describe(TypeBuilder<DATASAVER>& t) {
  using D = DATASAVER;
  // Properties are bound to a getter and setter rather than to a field, so a write made through
  // this description reaches PlayerPrefs and raises the same event as a direct call.
  t.property("Coins", &D::Coins, &D::SetCoins)
      .property("Bounty", &D::Bounty, &D::SetBounty)
      .property("PoliceKilled", &D::PoliceKilled, &D::SetPoliceKilled)
      .property("CivilianKilled", &D::CivilianKilled, &D::SetCivilianKilled)
      .property("TotalDriveVehicle", &D::TotalDriveVehicle, &D::SetTotalDriveVehicle)
      .property("PoliceRewardClaimed", &D::PoliceRewardClaimed, &D::SetPoliceRewardClaimed)
      .property("CivilianRewardClaimed", &D::CivilianRewardClaimed, &D::SetCivilianRewardClaimed)
      .property("DrivenKMSRewardClaimed", &D::DrivenKMSRewardClaimed, &D::SetDrivenKMSRewardClaimed)
      .property("PurchaseTwoCar", &D::PurchaseTwoCar, &D::SetPurchaseTwoCar)
      .property("PurchaseTwoCarClaimed", &D::PurchaseTwoCarClaimed, &D::SetPurchaseTwoCarClaimed)
      .property("DestroyPoliceCars", &D::DestroyPoliceCars, &D::SetDestroyPoliceCars)
      .property("DestroyPoliceCarsClaimed", &D::DestroyPoliceCarsClaimed, &D::SetDestroyPoliceCarsClaimed)
      .property("DriftScore", &D::DriftScore, &D::SetDriftScore)
      .property("DriftScoreClaimed", &D::DriftScoreClaimed, &D::SetDriftScoreClaimed)
      .property("GangsterKilled", &D::GangsterKilled, &D::SetGangsterKilled)
      .property("GangsterKilledClaimed", &D::GangsterKilledClaimed, &D::SetGangsterKilledClaimed)
      .property("MissionPlayed", &D::MissionPlayed, &D::SetMissionPlayed)
      .property("MissionPlayedClaimed", &D::MissionPlayedClaimed, &D::SetMissionPlayedClaimed)
      .property("MissionCompleted", &D::MissionCompleted, &D::SetMissionCompleted)
      .property("MissionCompletedClaimed", &D::MissionCompletedClaimed, &D::SetMissionCompletedClaimed)
      .property("EnterBike", &D::EnterBike, &D::SetEnterBike)
      .property("EnterBikeClaimed", &D::EnterBikeClaimed, &D::SetEnterBikeClaimed)
      .op("AddCoins", &D::AddCoins)
      .op("SpendCoins", &D::SpendCoins)
      .op("GetCoins", &D::GetCoins);
}
