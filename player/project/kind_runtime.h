#pragma once
// What an object's kind keeps for it while its page is shown: a player, a
// child window, an edit state, the ink of a smooth text. The kind makes it
// when the page is entered or when first drawing needs it; it goes when the
// page is left, and at the latest with its object.

#include <memory>
#include <utility>

namespace pictorun {

// A kind's run-time object. It may outlive the player window (it goes with the
// project), so its destructor frees only what it owns and asks nothing of the
// window: timers and windows are given back when the page is left.
class IKindRuntime {
 public:
  virtual ~IKindRuntime() = default;
};

// The one run-time object of a page object. A copy of the object starts
// without one: what a kind keeps belongs to the object it was made for.
class CKindRuntimeSlot {
 public:
  CKindRuntimeSlot() = default;
  CKindRuntimeSlot(const CKindRuntimeSlot&) {}
  CKindRuntimeSlot& operator=(const CKindRuntimeSlot&) {
    held_.reset();
    return *this;
  }
  CKindRuntimeSlot(CKindRuntimeSlot&&) noexcept = default;
  CKindRuntimeSlot& operator=(CKindRuntimeSlot&&) noexcept = default;

  // Makes the run-time object, replacing one held before.
  template <class Runtime, class... Args>
  Runtime& Make(Args&&... args) {
    auto made = std::make_unique<Runtime>(std::forward<Args>(args)...);
    Runtime& runtime = *made;
    held_ = std::move(made);
    return runtime;
  }
  // The run-time object when it is one of that class; nullptr otherwise.
  template <class Runtime>
  Runtime* As() const {
    return dynamic_cast<Runtime*>(held_.get());
  }
  bool Empty() const { return held_ == nullptr; }
  void Release() { held_.reset(); }

 private:
  std::unique_ptr<IKindRuntime> held_;
};

}  // namespace pictorun
