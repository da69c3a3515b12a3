#pragma once
// CurlWebRequests: web requests through libcurl. One worker thread, started by the first
// request, drives every transfer with a multi handle, so no request ever blocks the main
// thread; each outcome is posted to the engine that was current when it was asked for.
// Destroying the service aborts the transfers in flight at once; their callbacks never run.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "platform/web_request.h"

class Engine;

class CurlWebRequests : public WebRequests {
 public:
  CurlWebRequests();
  ~CurlWebRequests() override;
  CurlWebRequests(const CurlWebRequests&) = delete;
  CurlWebRequests& operator=(const CurlWebRequests&) = delete;

  void Head(const std::string& url, const WebRequestOptions& options,
            std::function<void(const WebResponse&)> onDone) override;

  struct Request {
    std::string url;
    WebRequestOptions options;
    std::function<void(const WebResponse&)> onDone;
    Engine* engine = nullptr;
  };

 private:
  void Work();
  struct Multi;  // the libcurl state, touched by the worker thread only
  std::unique_ptr<Multi> multi_;
  std::mutex mutex_;
  std::vector<Request> incoming_;  // guarded by mutex_
  bool stopping_ = false;          // guarded by mutex_
  std::thread worker_;
};
