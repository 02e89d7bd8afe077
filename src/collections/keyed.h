#pragma once

#include "collections/classdict.h"
#include "runtime/any.h"
#include "runtime/ref.h"

// The accessors the program's classes give the dictionaries they keep (the game's board, a
// cell's neighbours, the window's buttons), said once. Reaching a null dictionary is the
// null-object-reference error, as it is for any reference.

// What is stored under key, as a T, or null.
template <class T>
runtime::ref<T> keyed_get(const runtime::ref<classdict>& dict, const runtime::any& key) {
  return runtime::ref_cast<T>(dict->get(key));
}

// Stores object under key; a null object changes nothing.
inline void keyed_set(const runtime::ref<classdict>& dict, const runtime::any& key,
                      const runtime::ref<runtime::powerobject>& object) {
  if (object.isnull()) return;
  dict->set(key, object);
}

// Takes key out when it holds an object; the object itself stays.
inline void keyed_remove(const runtime::ref<classdict>& dict, const runtime::any& key) {
  const runtime::ref<runtime::powerobject> object = dict->get(key);
  if (!object.isnull()) dict->remove(key);
}
