#pragma once
// The game's static events by name ("DATASAVER.allCashUpdate", "KT_PlayerHandler.OnPlayerDied"):
// the one list from which a new run of the app clears their listeners and a scenario counts
// their raises.

#include <functional>
#include <string>
#include <vector>

struct GameStaticEvent {
  std::string name;
  std::function<void()> clear;  // drops every listener
  // Adds a listener that calls `hit` at each raise; returns what removes it again.
  std::function<std::function<void()>(std::function<void()> hit)> subscribe;
};

const std::vector<GameStaticEvent>& GameStaticEvents();
