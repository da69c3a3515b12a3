#pragma once
// Web requests, as the game calls them: a request with the method "HEAD" whose outcome
// comes back on the main thread. No body is read. Redirects are followed only within the
// request's own scheme.

#include <functional>
#include <string>

struct WebRequestOptions {
  double connectTimeout = 3.0;  // seconds to set up the connection
  double timeout = 5.0;         // seconds for the whole request, connection included
};

// Success: an answer with a status below 400. ProtocolError: an answer of 400 or more.
// ConnectionError: no answer (refused, unresolved, timed out, aborted).
enum class WebRequestResult { Success, ConnectionError, ProtocolError };

struct WebResponse {
  WebRequestResult result = WebRequestResult::ConnectionError;
  long responseCode = 0;  // 0 without an answer
  std::string error;      // empty on success
};

class WebRequests {
 public:
  virtual ~WebRequests() = default;
  // Never blocks. `onDone` runs once, on the main thread through its queue, unless the
  // service is shut down first.
  virtual void Head(const std::string& url, const WebRequestOptions& options,
                    std::function<void(const WebResponse&)> onDone) = 0;
};
