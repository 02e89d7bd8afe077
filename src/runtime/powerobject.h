#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "runtime/integer.h"
#include "runtime/lifetime.h"
#include "runtime/ref.h"

namespace runtime {

// Base of every runtime object: events run by name, and the life record that lets
// references notice the object's destruction.
class powerobject {
 public:
  powerobject() = default;
  powerobject(const powerobject&) = delete;
  powerobject& operator=(const powerobject&) = delete;
  virtual ~powerobject();

  // Runs the named event to its end: 1 when the object has that event, -1 when it has not.
  integer triggerevent(std::string_view name);

  // The object's class name without namespace, as error reports show it.
  std::string classname() const;
  static std::string name_of(const std::type_info& type);

  lifetime* life() const { return record; }

 protected:
  // Events. Subclasses override the ones they script; run_event maps names to them.
  virtual bool run_event(std::string_view name);
  virtual void create() {}
  virtual void destroy() {}
  virtual void constructor() {}
  virtual void destructor() {}

 private:
  lifetime* record{new lifetime};
};

// A reference to an object from inside it, for handing "this" to a partner.
template <class T>
ref<T> self_ref(T* object) {
  return ref<T>{object, object->life()};
}

}  // namespace runtime
