#include "runtime/scene/prefetch_job.h"

#include <algorithm>
#include <exception>
#include "runtime/scene/json_file.h"
#include "runtime/scene/scene_loader.h"
#include "runtime/scene/template_file.h"

PrefetchJob::PrefetchJob(std::string assetsDir, std::string file, const std::vector<std::string>& alsoTemplates)
    : assetsDir_(std::move(assetsDir)), file_(std::move(file)) {
  for (const std::string& name : alsoTemplates) Queue(name);
}

void PrefetchJob::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    Drain(lock);
    if (reading_ == 0) return;
    readEnded_.wait(lock);  // a read that ends may queue more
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

void PrefetchJob::Queue(const std::string& name) {
  if (std::find(queued_.begin(), queued_.end(), name) != queued_.end()) return;
  queued_.push_back(name);
  waiting_.push_back(name);
}
