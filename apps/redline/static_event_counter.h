#pragma once
// StaticEventCounter: counts raises of the game's static events by name
// ("DATASAVER.allCashUpdate", "KT_GamePlayHandler.OnPaused", "KT_PlayerHandler.OnPlayerDied"),
// so that a scenario can check that a change was announced. It listens from Attach until
// Detach; listeners of the game run before or after it, unaffected.

#include <functional>
#include <map>
#include <string>
#include <vector>

class StaticEventCounter {
 public:
  ~StaticEventCounter() { Detach(); }
  static bool Known(const std::string& name);
  static std::string KnownNames();  // comma-separated, for messages

  // Subscribes to every known event; the counts start again from zero.
  void Attach();
  void Detach();
  int Count(const std::string& name) const;
  // The counts now, for checks that look only at raises since a mark.
  std::map<std::string, int> Snapshot() const { return counts_; }

 private:
  std::map<std::string, int> counts_;
  std::vector<std::function<void()>> unsubscribe_;
};
