#pragma once
// PrefetchJob: the files of one scene read ahead, as a queue of work that any thread may take
// from: the workers started with it, and the load itself when it comes before they are done.
// A load then waits at most for the files already being read, never for a worker that has
// not yet had a core (on a busy machine a new thread can wait milliseconds for one).
//
// Reading is pure (files in, parsed JSON out); no engine state is touched. Files that fail to
// read or parse are left out: the load reads them itself and reports the error.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "runtime/scene/file_stamp.h"

class PrefetchJob {
 public:
  struct ReadFile {
    std::string path;
    FileStamp stamp;   // taken before the read
    std::string text;  // the bytes parsed
    nlohmann::json json;
  };

  // `alsoTemplates`: templates the scene does not name but will instantiate; they are read
  // while the scene itself parses.
  PrefetchJob(std::string assetsDir, std::string file, const std::vector<std::string>& alsoTemplates);

  // What it reads: the scene <assetsDir>/<file>.
  bool Reads(const std::string& assetsDir, const std::string& file) const {
    return file == file_ && assetsDir == assetsDir_;
  }

  // Reads files until every one is read, waiting while other threads read the last ones
  // (which may name more). Safe on any number of threads at once.
  void Work();

  // After a Work that returned, with no other thread working:
  std::optional<ReadFile>& Scene() { return scene_; }  // empty when it did not read as a scene
  std::deque<ReadFile>& Templates() { return templates_; }  // a deque keeps them in place

 private:
  void Drain(std::unique_lock<std::mutex>& lock);  // takes work while there is some to take
  bool ReadScene();
  void ReadTemplate(const std::string& name);
  // Queues each "template" `j` names at any depth that is not yet queued. Under the lock.
  void QueueNamed(const nlohmann::json& j);
  // Queues the templates that the unparsed `text` seems to name. Takes the lock.
  void QueueNamedIn(const std::string& text);
  void Queue(const std::string& name);

  const std::string assetsDir_, file_;
  std::mutex mutex_;
  std::condition_variable readEnded_;
  bool sceneTaken_ = false;
  int reading_ = 0;                  // files being read right now
  std::deque<std::string> waiting_;  // template names not yet taken
  std::vector<std::string> queued_;  // every name ever queued
  std::optional<ReadFile> scene_;
  std::deque<ReadFile> templates_;
};
