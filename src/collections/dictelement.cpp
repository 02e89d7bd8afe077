#include "collections/dictelement.h"

#include "runtime/lifecycle.h"

using runtime::any;
using runtime::integer;
using runtime::powerobject;
using runtime::ref;

namespace {

const bool registered = runtime::register_class<dictelement>("dictelement");

// Null matches only null; otherwise the platform's equality must say true.
bool matches(const any& key, const any& ckey) { return key.identical(ckey); }

}  // namespace

ref<powerobject> dictelement::get(const any& key) {
  for (const dictelement* element = this;;) {
    if (matches(key, element->ckey)) return element->contents;
    const ref<dictelement>& next = element->nextelement;
    if (!next) return nullptr;
    element = next.address();
  }
}

ref<powerobject> dictelement::objectbyindex(integer index) {
  const ref<dictelement> element = elementbyindex(index);
  if (!element) return nullptr;
  return element->contents;
}

any dictelement::keybyindex(integer index) {
  const ref<dictelement> element = elementbyindex(index);
  if (!element) return {};
  return element->ckey;
}

ref<dictelement> dictelement::elementbyindex(integer index) {
  for (dictelement* element = this;; element = element->nextelement.get()) {
    if (!element->nextelement) return nullptr;
    if (index == 0) return element->nextelement;
    // Wraps like the platform's integer; a negative index walks to the end and finds nothing.
    index = static_cast<integer>(index - 1);
  }
}

integer dictelement::contains(const any& key) {
  for (const dictelement* element = this;;) {
    if (equals(key, element->ckey) == true) return 1;
    const ref<dictelement>& next = element->nextelement;
    if (!next) return 0;
    element = next.address();
  }
}

integer dictelement::remove(const any& key) {
  for (dictelement* element = this; element->nextelement; element = element->nextelement.get()) {
    const ref<dictelement> successor = element->nextelement;
    if (!matches(key, successor->ckey)) continue;
    element->nextelement = successor->nextelement;
    if (element->nextelement) element->nextelement->prevelement = runtime::self_ref(element);
    successor->prevelement = nullptr;
    // Cut the link first, so destroying the element leaves the rest of the chain alone.
    successor->nextelement = nullptr;
    runtime::destroy(successor);
    return 1;
  }
  return 0;
}

integer dictelement::set(const any& key, const ref<powerobject>& obj) {
  dictelement* last = this;
  for (;; last = last->nextelement.get()) {
    if (matches(key, last->ckey)) {
      last->contents = obj;
      return 0;
    }
    if (!last->nextelement) break;
  }
  const ref<dictelement> element = runtime::ref_cast<dictelement>(runtime::create("dictelement"));
  element->ckey = key;
  element->contents = obj;
  element->prevelement = runtime::self_ref(last);
  element->nextelement = last->nextelement;
  last->nextelement = element;
  return 1;
}

void dictelement::constructor() {
  contents = nullptr;
  ckey = {};
  nextelement = nullptr;
  prevelement = nullptr;
}

void dictelement::destructor() {
  contents = nullptr;
  ckey = {};
  prevelement = nullptr;
  // The rest of the chain goes one element at a time, so a long chain needs no deep stack.
  ref<dictelement> next = nextelement;
  nextelement = nullptr;
  while (next) {
    ref<dictelement> after = next->nextelement;
    next->nextelement = nullptr;
    runtime::destroy(next);
    next = after;
  }
}
