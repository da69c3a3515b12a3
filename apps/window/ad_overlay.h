#pragma once
// AdOverlay: what the sandboxed ad networks put on the screen, so that a tester sees what
// the game asked for: the full-screen ad as a card over the whole window with its network,
// format, a countdown and a close control, and every banner view that is visible, at the
// bottom of the screen (banners) or on its left (medium rectangles). The sandboxes keep
// no position for a banner view, so every banner of a format shares one place.

#include <map>
#include <string>
#include <tuple>
#include "apps/window/ui_renderer.h"

class AdOverlay {
 public:
  // Reads the ad ledger's entries since the last call. No-op without sandboxes.
  void Update();
  void Draw(UiRenderer& ui) const;
  bool CardUp() const { return cardUp_; }
  // A tap while the card is up: on the close control it closes the ad. True when the card
  // took the tap (the game under it sees nothing, as behind an ad's activity).
  bool Tap(Vector2 p);
  static ScreenRect CloseControl() { return {1280 - 90, 720 - 90, 70, 70}; }

 private:
  size_t seen_ = 0;
  std::map<std::tuple<std::string, std::string, std::string>, bool> views_;  // network, format, unit: visible
  bool cardUp_ = false;
  double remaining_ = 0;
  std::string cardTitle_;
};
