#pragma once

#include <concepts>
#include <cstddef>

#include "runtime/lifetime.h"
#include "runtime/runtimeerror.h"

namespace runtime {

// A nullable, non-owning reference to a runtime object. Reaching an object through a null
// reference, or one whose object has been destroyed, throws the null-object-reference error.
template <class T>
class ref {
 public:
  ref() = default;
  ref(std::nullptr_t) {}
  ref(T* target, lifetime* target_life) : object{target}, life{target_life} {
    if (life) life->retain();
  }
  ref(const ref& other) : ref{other.object, other.life} {}
  template <class U>
  requires std::convertible_to<U*, T*> ref(const ref<U>& other) : ref{other.object, other.life} {}
  ref(ref&& other) noexcept : object{other.object}, life{other.life} {
    other.object = nullptr;
    other.life = nullptr;
  }
  ~ref() {
    if (life) life->release();
  }

  ref& operator=(ref other) noexcept {
    std::swap(object, other.object);
    std::swap(life, other.life);
    return *this;
  }

  T* get() const {
    if (!isvalid()) throw runtimeerror(runtimeerror::kind::nullobjectreference, "");
    return object;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  // True while the reference designates an object that has not been destroyed.
  bool isvalid() const { return life != nullptr && life->alive; }
  explicit operator bool() const { return isvalid(); }
  bool isnull() const { return life == nullptr; }

  // Identity, also for destroyed objects; never dereferences.
  T* address() const { return object; }
  template <class U>
  bool operator==(const ref<U>& other) const {
    return object == other.address();
  }

 private:
  template <class U>
  friend class ref;
  template <class To, class From>
  friend ref<To> ref_cast(const ref<From>& from);

  T* object{nullptr};
  lifetime* life{nullptr};
};

// The same object seen as a To, or null when it is not one or no longer exists.
template <class To, class From>
ref<To> ref_cast(const ref<From>& from) {
  if (!from.isvalid()) return nullptr;
  To* object = dynamic_cast<To*>(from.object);
  if (!object) return nullptr;
  return ref<To>{object, from.life};
}

}  // namespace runtime
