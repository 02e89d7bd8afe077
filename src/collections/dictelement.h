#pragma once

#include "runtime/any.h"
#include "runtime/integer.h"
#include "runtime/nonvisualobject.h"
#include "runtime/ref.h"

// One link of a dictionary's chain: a key, the object stored under it, and both neighbours.
// Each operation answers for the receiver or hands on to the successor; the hand-on is a loop.
class dictelement : public runtime::nonvisualobject {
 public:
  runtime::ref<runtime::powerobject> contents;
  runtime::any ckey;
  runtime::ref<dictelement> nextelement;
  runtime::ref<dictelement> prevelement;

  runtime::ref<runtime::powerobject> get(const runtime::any& key);
  runtime::ref<runtime::powerobject> objectbyindex(runtime::integer index);
  runtime::any keybyindex(runtime::integer index);
  runtime::ref<dictelement> elementbyindex(runtime::integer index);
  runtime::integer contains(const runtime::any& key);
  runtime::integer remove(const runtime::any& key);
  runtime::integer set(const runtime::any& key, const runtime::ref<runtime::powerobject>& obj);

 protected:
  void constructor() override;
  void destructor() override;
};
