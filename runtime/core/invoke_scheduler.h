#pragma once
// Scheduled calls of described operations by name, in game time. They keep running while
// their component's object is inactive and end with the component.

#include <cstdint>
#include <string>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

struct OperationInfo;

class InvokeScheduler {
 public:
  void Schedule(Component* owner, const std::string& operation, double dueTime, double repeatRate);
  void Cancel(const Component* owner, const std::string& operation);
  void CancelAll(const Component* owner);
  bool IsScheduled(const Component* owner, const std::string& operation) const;
  bool IsScheduled(const Component* owner) const;
  // Calls everything due at `now`; calls scheduled meanwhile wait for the next tick.
  void Tick(double now);
  InvokeScheduler();
  // Ends every call; their names' room is kept for the next ones.
  void Clear();

 private:
  struct Entry {
    uint64_t id;
    Ref<Component> owner;
    const Component* ownerRaw;  // identity only
    std::string operation;
    double dueTime;
    double repeatRate;  // <= 0 for a single call
    bool cancelled = false;
  };
  // The operation of that name taking no arguments, or null.
  static const OperationInfo* Callable(Component* c, const std::string& operation);

  std::vector<Entry> entries_;
  std::vector<std::string> spareNames_;  // the room of ended calls' names
  uint64_t lastId_ = 0;
};
