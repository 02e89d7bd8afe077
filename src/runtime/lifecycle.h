#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/powerobject.h"
#include "runtime/ref.h"

namespace runtime {

// Builds a T and runs its create event; the object lives until destroy() is called on it.
template <class T>
ref<T> create() {
  auto object = std::make_unique<T>();
  // An error in the create event frees the object; otherwise it is the caller's from here.
  object->triggerevent("create");
  return self_ref(object.release());
}

// Runs the object's destroy event, then frees it. A null or destroyed reference throws.
void destroy(const ref<powerobject>& object);

// Creation by class name, for classes that registered themselves.
using factory = std::function<ref<powerobject>()>;
bool register_class(std::string_view classname, factory make);
ref<powerobject> create(std::string_view classname);

template <class T>
bool register_class(std::string_view classname) {
  return register_class(classname, [] { return ref<powerobject>{create<T>()}; });
}

}  // namespace runtime
