#pragma once
// InplaceAction: a callable of no arguments kept in a buffer inside the object, so that
// storing, moving and running one allocates nothing. A callable larger than the buffer, or
// one whose move may throw, is kept in a std::function placed in the buffer instead (which
// allocates as std::function does). Move-only; an empty one must not be run.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

class InplaceAction {
 public:
  // Room for a shared pointer, a small value and a few plain fields.
  static constexpr size_t kCapacity = 64;

  InplaceAction() = default;
  template <class F, class D = std::decay_t<F>, std::enable_if_t<!std::is_same_v<D, InplaceAction>, int> = 0>
  InplaceAction(F&& f) {  // NOLINT: converts from any callable, as std::function does
    Emplace(std::forward<F>(f));
  }
  InplaceAction(InplaceAction&& o) noexcept { MoveFrom(o); }
  InplaceAction& operator=(InplaceAction&& o) noexcept {
    if (this != &o) {
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  InplaceAction(const InplaceAction&) = delete;
  InplaceAction& operator=(const InplaceAction&) = delete;
  ~InplaceAction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()() { ops_->run(buffer_); }
  void Reset() {
    if (!ops_) return;
    ops_->destroy(buffer_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    void (*run)(void*);
    void (*move)(void* to, void* from);  // constructs at `to`, destroys at `from`
    void (*destroy)(void*);
  };
  template <class D>
  static constexpr bool kFits = sizeof(D) <= kCapacity && alignof(D) <= alignof(std::max_align_t) &&
                                std::is_nothrow_move_constructible_v<D>;
  template <class D>
  static const Ops* OpsOf() {
    static constexpr Ops ops{[](void* p) { (*static_cast<D*>(p))(); },
                             [](void* to, void* from) {
                               ::new (to) D(std::move(*static_cast<D*>(from)));
                               static_cast<D*>(from)->~D();
                             },
                             [](void* p) { static_cast<D*>(p)->~D(); }};
    return &ops;
  }
  template <class F>
  void Emplace(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (std::is_same_v<D, std::function<void()>>) {
      if (!f) return;  // an empty function makes an empty action
    }
    if constexpr (kFits<D>) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
      ops_ = OpsOf<D>();
    } else {
      using Boxed = std::function<void()>;
      ::new (static_cast<void*>(buffer_)) Boxed(std::forward<F>(f));
      ops_ = OpsOf<Boxed>();
    }
  }
  void MoveFrom(InplaceAction& o) {
    ops_ = o.ops_;
    if (!ops_) return;
    ops_->move(buffer_, o.buffer_);
    o.ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char buffer_[kCapacity];
  const Ops* ops_ = nullptr;
};
