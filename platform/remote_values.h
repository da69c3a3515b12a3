#pragma once
// Values published by the remote configuration service, read by name: fetch, activate,
// then read a boolean or a text. A name the server does not define reads as false or as the
// empty text. Completions arrive on the main thread.

#include <functional>
#include <string>

class RemoteValues {
 public:
  virtual ~RemoteValues() = default;
  // `cacheExpirationSeconds` 0 always asks the server; `done` runs when the request has
  // finished, successfully or not.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) = 0;
  // Makes the fetched values the ones read; completes later, nobody waits for it.
  virtual void ActivateAsync() = 0;
  virtual bool GetBoolean(const std::string& name) = 0;
  virtual std::string GetString(const std::string& name) = 0;
};
