/*
 * Draws the sandbox's ads over the game and handles taps on the full-screen card. Update replays
 * the ledger entries added since its last call and copies the ad screen's state; Tap and Draw work
 * from that copy, so Update has to run before them.
 */
#include "apps/window/ad_overlay.h"

#include <cmath>
#include <fmt/format.h>
#include "runtime/sandbox/sandboxes.h"

void AdOverlay::Update() {
  cardUp_ = false;
  if (!Sandboxes::Active()) {
    seen_ = 0;
    views_.clear();
    return;
  }
  const auto& entries = Sandboxes::Ledger().Entries();
  if (seen_ > entries.size()) seen_ = 0;  // a new ledger: the sandboxes were reset
  for (; seen_ < entries.size(); ++seen_) {
    const AdLedgerEntry& e = entries[seen_];
    // The latest event for a network, format and unit wins: visible, then hidden, leaves false,
    // and Draw skips the view.
    if (e.event == "visible" || e.event == "hidden") views_[{e.network, e.format, e.unit}] = e.event == "visible";
    if (e.event == "shown") cardTitle_ = fmt::format("{} {} ad", e.network == "max" ? "AppLovin MAX" : "AdMob", e.format);
  }
  AdScreen& screen = Sandboxes::AdMob().Screen();
  cardUp_ = screen.Busy();
  remaining_ = screen.Remaining();
}

bool AdOverlay::Tap(Vector2 p) {
  if (!cardUp_) return false;
  if (CloseControl().Contains(p) && Sandboxes::Active()) Sandboxes::AdMob().Screen().EndNow();
  // A tap beside the close control is taken too, for as long as the card is up.
  return true;
}

void AdOverlay::Draw(UiRenderer& ui) const {
  int banners = 0, mrecs = 0;
  for (const auto& [key, visible] : views_) {
    if (!visible) continue;
    const auto& [network, format, unit] = key;
    bool mrec = format == "mrec";
    // The second mrec starts at x = 20 + 310 = 330, the second banner at y = 4 + 54 = 58, so views
    // of one format do not overlap.
    ScreenRect r = mrec ? ScreenRect{20.0f + 310.0f * static_cast<float>(mrecs++), 90, 300, 250}
                        : ScreenRect{480, 4.0f + 54.0f * static_cast<float>(banners++), 320, 50};
    // See-through, so that the game's controls under a view stay visible to the tester.
    ui.FillRect(r, Color(0.98f, 0.98f, 0.9f, 0.7f));
    ui.FrameRect(r, Color(0.2f, 0.2f, 0.2f), 2);
    ui.DrawText(fmt::format("{} {} (test ad)", network, format), r, Color(0.1f, 0.1f, 0.1f), 18);
  }
  if (!cardUp_) return;
  ui.FillRect({0, 0, 1280, 720}, Color(0.08f, 0.08f, 0.1f, 1));
  ui.FrameRect({40, 40, 1200, 640}, Color(1, 0.8f, 0.1f), 4);
  ui.DrawText(cardTitle_.empty() ? "Ad" : cardTitle_, {140, 420, 1000, 90}, Color::White(), 64);
  // Rounded up: 2.1 s left reads 3, and 0 appears only once no time is left.
  ui.DrawText(fmt::format("closes in {:.0f} s", std::ceil(remaining_)), {140, 300, 1000, 60}, Color(1, 0.8f, 0.1f), 40);
  ui.DrawText("test ad from the sandbox", {140, 220, 1000, 40}, Color(0.7f, 0.7f, 0.7f), 26);
  ScreenRect close = CloseControl();
  ui.FillRect(close, Color(0.3f, 0.3f, 0.3f));
  ui.DrawText("X", close, Color::White(), 48);
}
