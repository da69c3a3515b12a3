/*
 * Records opened URLs and a quit request in process-wide state instead of acting on them, so
 * callers can read back what was asked for; Reset restores the defaults and clears both.
 */
#include "platform/engine/application.h"

namespace {

struct Recorded {
  std::vector<std::string> urls;
  bool quit = false;
};

Recorded recorded;

}  // namespace

void Application::OpenURL(std::string_view url) { recorded.urls.emplace_back(url); }

void Application::Quit() { recorded.quit = true; }

const std::vector<std::string>& Application::OpenedURLs() { return recorded.urls; }

bool Application::QuitRequested() { return recorded.quit; }

void Application::Reset() {
  version = "1.0";
  platformName = "Android";
  isEditor = false;
  recorded = Recorded{};
}
