#pragma once

#include "runtime/any.h"
#include "runtime/integer.h"
#include "runtime/nonvisualobject.h"
#include "runtime/ref.h"

class dictelement;

// Object references under integer or string keys, each key once, in the order of first
// setting, with one cursor for walking. Never destroys what it stores.
class classdict : public runtime::nonvisualobject {
 public:
  runtime::integer count{0};
  runtime::ref<dictelement> firstelement;
  runtime::ref<dictelement> currentelement;

  bool contains(const runtime::any& key) const;
  void set(const runtime::any& key, const runtime::ref<runtime::powerobject>& obj);
  runtime::ref<runtime::powerobject> get(const runtime::any& key) const;
  void remove(const runtime::any& key);
  runtime::any firstkey();
  runtime::any nextkey();
  runtime::any currentkey() const;
  runtime::ref<runtime::powerobject> firstobject();
  runtime::ref<runtime::powerobject> nextobject();
  runtime::ref<runtime::powerobject> currentobject() const;
  runtime::integer size() const;

 protected:
  void constructor() override;
  void destructor() override;

 private:
  // Where the walk goes on after the element at the cursor was removed.
  runtime::ref<dictelement> resume_element;

  void step_cursor();
};
