#pragma once
// A reward callback that pays at most once: ad services promise one call per earned
// reward, but a second delivery must never pay a second time.

#include <functional>
#include <memory>

inline std::function<void()> PayOnce(std::function<void()> pay) {
  auto paid = std::make_shared<bool>(false);
  return [paid, pay = std::move(pay)] {
    if (*paid) return;
    *paid = true;
    pay();
  };
}
