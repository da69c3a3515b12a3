/*
 * Carries out HEAD requests on a worker thread with one libcurl multi handle. Head puts a request
 * in a queue guarded by the mutex and wakes the worker. Work takes the queue as a batch, starts a
 * transfer for each request, lets libcurl advance them all and passes finished ones to Deliver,
 * which posts the callback to the engine stored in the request. The destructor raises the stop
 * flag, wakes and joins the worker, and only then frees the handles.
 */
#include "runtime/net/curl_web_requests.h"

#include <cctype>
#include <cmath>
#include <map>
#include "runtime/core/engine.h"
#include "runtime/core/off_this_core.h"
#include "runtime/net/curl_library.h"

namespace {
constexpr long kMaxRedirects = 8;
constexpr double kMaxTimeoutSeconds = 600.0;
constexpr int kPollMilliseconds = 1000;  // the worker also wakes for every new request and for shutdown

// Seconds as libcurl's milliseconds, defined for any input: at least 1 ms (0 would mean
// "no timeout"), at most kMaxTimeoutSeconds; a non-finite value takes `fallback`.
long TimeoutMs(double seconds, double fallback) {
  if (!std::isfinite(seconds)) seconds = fallback;
  // For example, 0 becomes 1 ms, 0.25 becomes 250 ms and 900 is cut to 600000 ms.
  seconds = std::min(std::max(seconds, 0.001), kMaxTimeoutSeconds);
  return static_cast<long>(std::lround(seconds * 1000.0));
}

// "https" of "https://host/": the only scheme a redirect may lead to. Empty when the address
// has no scheme libcurl should serve.
std::string SchemeOf(const std::string& url) {
  size_t colon = url.find("://");
  if (colon == std::string::npos) return "";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  return scheme == "http" || scheme == "https" ? scheme : "";
}

void Deliver(CurlWebRequests::Request& r, WebResponse response) {
  auto onDone = std::move(r.onDone);
  // The task holds its own copies of callback and response, since the request may be gone by the
  // time the engine runs it. Without a callback nothing is posted.
  if (onDone && r.engine) r.engine->Post([onDone, response] { onDone(response); });
}

WebResponse ResponseOf(CURL* easy, CURLcode code, const char* errorText) {
  WebResponse response;
  if (code != CURLE_OK) {
    // The text in the transfer's error buffer is preferred; when libcurl wrote none, the general
    // text for the code is used.
    response.error = errorText[0] ? errorText : CurlLibrary::Get().easyStrerror(code);
    return response;
  }
  CurlLibrary::Get().easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
  // The transfer itself worked, but a status of 400 or more still counts as a failure, with an
  // error such as "HTTP/1.1 404".
  if (response.responseCode >= 400) {
    response.result = WebRequestResult::ProtocolError;
    response.error = "HTTP/1.1 " + std::to_string(response.responseCode);
  } else {
    response.result = WebRequestResult::Success;
  }
  return response;
}

}  // namespace

struct CurlWebRequests::Multi {
  // Kept behind a pointer so that the address of error, which libcurl is given, does not change
  // when the transfer moves into the map.
  struct Transfer {
    Request request;
    std::string scheme;
    char error[CURL_ERROR_SIZE] = {};
  };
  CURLM* handle = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers;

  Multi() {
    handle = CurlLibrary::Get().multiInit();
  }
  ~Multi() {
    // Each easy handle has to leave the multi handle before it is cleaned up, and the multi handle
    // goes last.
    for (auto& [easy, transfer] : transfers) {
      CurlLibrary::Get().multiRemoveHandle(handle, easy);
      CurlLibrary::Get().easyCleanup(easy);
    }
    CurlLibrary::Get().multiCleanup(handle);
  }

  void Start(Request request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->scheme = SchemeOf(request.url);
    if (transfer->scheme.empty()) {
      // A refused address is answered through the same path as a finished transfer, so the caller
      // hears of it in the same way.
      Deliver(request, WebResponse{WebRequestResult::ConnectionError, 0, "unsupported address: " + request.url});
      return;
    }
    // From here on request is moved from, so the options and address are read through the
    // transfer.
    transfer->request = std::move(request);
    CURL* easy = CurlLibrary::Get().easyInit();
    const WebRequestOptions& o = transfer->request.options;
    CurlLibrary::Get().easySetopt(easy, CURLOPT_URL, transfer->request.url.c_str());
    // The option function is variadic and reads a long here, hence the L suffix.
    CurlLibrary::Get().easySetopt(easy, CURLOPT_NOBODY, 1L);  // the method HEAD
    // Keeps libcurl from using signals for its timeouts, which do not suit a process with several
    // threads.
    CurlLibrary::Get().easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    CurlLibrary::Get().easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, TimeoutMs(o.connectTimeout, 3.0));
    CurlLibrary::Get().easySetopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMs(o.timeout, 5.0));
    CurlLibrary::Get().easySetopt(easy, CURLOPT_PROTOCOLS_STR, transfer->scheme.c_str());
    CurlLibrary::Get().easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    CurlLibrary::Get().easySetopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Redirects must keep the scheme of the first address: one from http to https, or the reverse,
    // ends in an error.
    CurlLibrary::Get().easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, transfer->scheme.c_str());
    CurlLibrary::Get().easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // The machine's own addresses never go through a proxy of the environment.
    CurlLibrary::Get().easySetopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    CurlLibrary::Get().multiAddHandle(handle, easy);
    transfers.emplace(easy, std::move(transfer));
  }

  void Finish() {
    int queued = 0;
    while (CURLMsg* msg = CurlLibrary::Get().multiInfoRead(handle, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Handle and result are copied out first, because the message is no longer valid once its
      // handle is removed.
      CURL* easy = msg->easy_handle;
      CURLcode code = msg->data.result;
      auto it = transfers.find(easy);
      if (it != transfers.end()) {
        Deliver(it->second->request, ResponseOf(easy, code, it->second->error));
        transfers.erase(it);
      }
      CurlLibrary::Get().multiRemoveHandle(handle, easy);
      CurlLibrary::Get().easyCleanup(easy);
    }
  }
};

CurlWebRequests::CurlWebRequests() = default;

CurlWebRequests::~CurlWebRequests() {
  {
    // The lock is released before the join, because the worker needs the same mutex to see the
    // flag.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  // Without any call to Head there is neither a worker nor a Multi.
  if (worker_.joinable()) {
    CurlLibrary::Get().multiWakeup(multi_->handle);
    worker_.join();
  }
  multi_.reset();  // after the worker: only it touches the handles while it runs
}

void CurlWebRequests::Head(const std::string& url, const WebRequestOptions& options,
                           std::function<void(const WebResponse&)> onDone) {
  Request request{url, options, std::move(onDone), &Engine::Current()};
  if (!worker_.joinable()) {
    // Created before the thread, because Work uses multi_ without checking it.
    multi_ = std::make_unique<Multi>();
    worker_ = std::thread(OffThisCore([this] { Work(); }));
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(std::move(request));
  }
  // Needed to cut the poll short. If the worker is not polling yet, its next poll returns at once,
  // so a request queued just after the swap does not wait.
  CurlLibrary::Get().multiWakeup(multi_->handle);
}

void CurlWebRequests::Work() {
  std::vector<Request> batch;
  while (true) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Checked before the queue is taken, so requests still waiting at shutdown are never
      // started.
      if (stopping_) break;
      // Swapping keeps the lock short: transfers are set up after it is released, and Head can
      // queue more meanwhile.
      batch.swap(incoming_);
    }
    for (Request& r : batch) multi_->Start(std::move(r));
    // Without this the next swap would put the moved-from requests back into incoming_.
    batch.clear();
    int running = 0;
    CurlLibrary::Get().multiPerform(multi_->handle, &running);
    multi_->Finish();
    // Sleeps until a transfer has activity, a wakeup comes or the time is up. Finished transfers
    // were delivered just before, so no outcome waits for this.
    CurlLibrary::Get().multiPoll(multi_->handle, nullptr, 0, kPollMilliseconds, nullptr);
  }
  // Shutting down: the transfers still in flight end with the service, unanswered.
}
