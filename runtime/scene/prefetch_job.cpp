#include "runtime/scene/prefetch_job.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include "runtime/scene/json_file.h"
#include "runtime/scene/scene_loader.h"
#include "runtime/scene/template_file.h"

namespace {

// The names that "template" keys give in JSON text, found without parsing it: the text of
// `"template"`, a colon and a plain string, with any white space between. A key escaped in
// some other way is missed and a look-alike inside a string is taken; either only changes
// when a file is read, since the parsed document is searched for names as well.
std::vector<std::string> TemplateNamesIn(std::string_view text) {
  constexpr std::string_view kKey = "\"template\"";
  auto skipSpace = [&](size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    return at;
  };
  std::vector<std::string> names;
  for (size_t at = text.find(kKey); at != std::string_view::npos; at = text.find(kKey, at)) {
    at = skipSpace(at + kKey.size());
    if (at >= text.size() || text[at] != ':') continue;
    at = skipSpace(at + 1);
    if (at >= text.size() || text[at] != '"') continue;
    size_t end = text.find_first_of("\"\\", at + 1);
    if (end == std::string_view::npos) break;
    if (text[end] == '"') names.emplace_back(text.substr(at + 1, end - at - 1));
    at = end;
  }
  return names;
}

}  // namespace

PrefetchJob::PrefetchJob(std::string assetsDir, std::string file, const std::vector<std::string>& alsoTemplates)
    : assetsDir_(std::move(assetsDir)), file_(std::move(file)) {
  for (const std::string& name : alsoTemplates) Queue(name);
}

void PrefetchJob::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    Drain(lock);
    if (reading_ == 0) return;
    readEnded_.wait(lock);  // a file being read may queue more
  }
}

void PrefetchJob::Drain(std::unique_lock<std::mutex>& lock) {
  while (!sceneTaken_ || !waiting_.empty()) {
    ++reading_;
    if (!sceneTaken_) {
      sceneTaken_ = true;
      lock.unlock();
      bool read = ReadScene();
      lock.lock();
      if (read) QueueNamed(scene_->json);
    } else {
      std::string name = std::move(waiting_.front());
      waiting_.pop_front();
      lock.unlock();
      ReadTemplate(name);
      lock.lock();
    }
    --reading_;
    readEnded_.notify_all();
  }
}

bool PrefetchJob::ReadScene() {
  ReadFile scene{assetsDir_ + "/" + file_, {}, {}, {}};
  scene.stamp = FileStamp::Of(scene.path);
  try {
    scene.text = json_file::ReadText(scene.path);
    QueueNamedIn(scene.text);
    scene.json = SceneLoader::Check(scene.path, json_file::ParseText(scene.path, scene.text)).json;
  } catch (const std::exception&) {
    return false;
  }
  scene_ = std::move(scene);  // no other thread reads scene_ before Finish
  return true;
}

// Names the loader would refuse are skipped: it refuses them itself where they stand.
void PrefetchJob::ReadTemplate(const std::string& name) {
  if (!template_file::IsName(name)) return;
  ReadFile t{template_file::PathOf(assetsDir_, name), {}, {}, {}};
  t.stamp = FileStamp::Of(t.path);
  try {
    t.text = json_file::ReadText(t.path);
    QueueNamedIn(t.text);
    t.json = json_file::ParseText(t.path, t.text);
  } catch (const std::exception&) {
    return;
  }
  std::lock_guard lock(mutex_);
  templates_.push_back(std::move(t));  // reading_ stays above 0 until this is in
  QueueNamed(templates_.back().json);
}

void PrefetchJob::QueueNamed(const nlohmann::json& j) {
  if (j.is_array()) {
    for (const auto& item : j) QueueNamed(item);
    return;
  }
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "template" && it->is_string()) Queue(it->get_ref<const std::string&>());
    else QueueNamed(*it);
  }
}

// Before the text parses, so that the templates a large file names are read beside it
// rather than after it.
void PrefetchJob::QueueNamedIn(const std::string& text) {
  std::vector<std::string> names = TemplateNamesIn(text);
  if (names.empty()) return;
  {
    std::lock_guard lock(mutex_);
    for (const std::string& name : names) Queue(name);
  }
  readEnded_.notify_all();  // threads waiting for the last reads take these instead
}

void PrefetchJob::Queue(const std::string& name) {
  if (std::find(queued_.begin(), queued_.end(), name) != queued_.end()) return;
  queued_.push_back(name);
  waiting_.push_back(name);
}
