/*
 * Waits, fetches remote settings and compares two version texts, all in the CheckFlow routine that
 * Start launches. ParseVersion turns a text into numbers, IsUpdateRequired orders two such lists,
 * and ShowUpdatePanel runs only when the installed version is lower. Missing connectivity, a
 * missing service or a disabled check ends the routine early.
 */
#include "menus/update_checker.h"

#include <charconv>
#include <memory>
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/device.h"
#include "platform/engine/time.h"
#include "platform/firebase.h"
#include "platform/services.h"

void UpdateChecker::Start() { StartRoutine(CheckFlow()); }

std::optional<std::vector<int>> UpdateChecker::ParseVersion(const std::string& text) {
  std::vector<int> parts;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (true) {
    int value = 0;
    auto [next, ec] = std::from_chars(at, end, value);
    // from_chars skips no spaces and needs a digit or minus sign first, so "v1.2", "1..2" and
    // "1.2." all fail here. The sign test rejects "1.-2", and a number too large for int sets ec.
    if (ec != std::errc() || next == at || value < 0) return std::nullopt;
    parts.push_back(value);
    at = next;
    if (at == end) break;
    if (*at != '.') return std::nullopt;
    ++at;
  }
  // A lone number such as "7" is refused, as are five or more parts.
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  return parts;
}

bool UpdateChecker::IsUpdateRequired(const std::string& current, const std::string& latest) {
  auto a = ParseVersion(current);
  auto b = ParseVersion(latest);
  // An unreadable version on either side counts as no update, so a bad remote value cannot block
  // the player.
  if (!a || !b) return false;
  // Component by component; a missing component is lower than any present one (1.2 < 1.2.0).
  for (size_t i = 0; i < std::max(a->size(), b->size()); ++i) {
    if (i >= a->size()) return true;
    if (i >= b->size()) return false;
    // The first differing part decides, compared as numbers and not as text: 1.9 is older than
    // 1.10, and 2.0 is not older than 1.9.
    if ((*a)[i] != (*b)[i]) return (*a)[i] < (*b)[i];
  }
  return false;
}

Routine UpdateChecker::CheckFlow() {
  co_await Seconds(startDelay);
  if (Device::internetReachability == NetworkReachability::NotReachable) {
    Debug::Log("No Internet - skipping version check");
    co_return;
  }
  FirebaseRemoteConfig* remote = Services::GetRemoteConfig();
  if (!remote) co_return;
  // The flag is shared so that the callback can still write to it if the routine has ended.
  auto finished = std::make_shared<bool>(false);
  // A zero cache age asks for fresh values instead of recently fetched ones.
  remote->FetchAsync(TimeSpan::Zero(), [finished](TaskOutcome) { *finished = true; });
  while (!*finished) co_await NextFrame();
  remote->ActivateAsync([] {});
  bool enabled = false;
  std::string latest;
  try {
    enabled = remote->GetBoolean(Version_Check);
    if (enabled) latest = remote->GetString(Latest_version);
  } catch (const std::exception& e) {
    // A value that cannot be read skips the check rather than ending the menu's routine.
    Debug::LogWarning(std::string("Version check skipped: ") + e.what());
    co_return;
  }
  if (!enabled) {
    Debug::Log("Version check disabled from Firebase");
    co_return;
  }
  std::string current = Application::version;
  Debug::Log("Current: " + current + " | Latest: " + latest);
  if (IsUpdateRequired(current, latest)) ShowUpdatePanel();
  else Debug::Log("App is up to date");
}

void UpdateChecker::ShowUpdatePanel() {
  if (updatePanel) updatePanel->SetActive(true);
  // Stops scaled game time while the panel is up; nothing in this class starts it again.
  Time::timeScale = 0.0f;
}

void UpdateChecker::OnUpdateButton() {
  try {
    // playStoreURL is appended to a link ending in "id=", so it must hold the app's identifier and
    // not a full address. The web page is used when opening the store link throws.
    Application::OpenURL(std::string(kStoreApp) + playStoreURL);
  } catch (const std::exception&) {
    Application::OpenURL(std::string(kStoreWeb) + playStoreURL);
  }
}

void UpdateChecker::describe(TypeBuilder<UpdateChecker>& t) {
  using U = UpdateChecker;
  t.field("updatePanel", &U::updatePanel)
      .field("playStoreURL", &U::playStoreURL)
      .field("Version_Check", &U::Version_Check)
      .field("Latest_version", &U::Latest_version)
      .field("startDelay", &U::startDelay)
      .op("ShowUpdatePanel", &U::ShowUpdatePanel)
      .op("OnUpdateButton", &U::OnUpdateButton);
}
