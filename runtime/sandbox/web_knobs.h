#pragma once
// WebKnobs: how the sandboxed web requests answer (see WebRequestSandbox). A scenario changes them
// with `web reply auto|never|CODE` and `web latency S`.

#include <string>
#include <vector>

struct WebKnobs {
  enum class Reply { Auto, Never, Status };
  Reply reply = Reply::Auto;
  long status = 200;    // the answer of Reply::Status
  double latency = 0.1;  // real seconds before an answer
  // The words after "web"; throws std::invalid_argument with the expected form.
  void Apply(const std::vector<std::string>& words);
};
