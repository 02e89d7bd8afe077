#include "collections/classdict.h"

#include <limits>

#include "collections/dictelement.h"
#include "runtime/lifecycle.h"
#include "runtime/translation.h"

using runtime::any;
using runtime::integer;
using runtime::powerobject;
using runtime::ref;

bool classdict::contains(const any& key) const { return firstelement->contains(key) > 0; }

void classdict::set(const any& key, const ref<powerobject>& obj) {
  if (key.isnull()) return;
  // One more key would wrap the count negative; refuse before anything changes.
  if (count == std::numeric_limits<integer>::max() && !contains(key)) {
    throw runtime::runtimeerror(runtime::runtimeerror::kind::numeric,
                                runtime::translatable("dictionary is full"));
  }
  count = static_cast<integer>(count + firstelement->set(key, obj));
}

ref<powerobject> classdict::get(const any& key) const { return firstelement->get(key); }

void classdict::remove(const any& key) {
  // Never leave the cursor on a destroyed element: note where each walk position goes on.
  const ref<dictelement> after_current = currentelement ? currentelement->nextelement : nullptr;
  const ref<dictelement> after_resume = resume_element ? resume_element->nextelement : nullptr;
  count = static_cast<integer>(count - firstelement->remove(key));
  if (!currentelement.isnull() && !currentelement) {
    currentelement = nullptr;
    resume_element = after_current;
  }
  if (!resume_element.isnull() && !resume_element) resume_element = after_resume;
}

any classdict::firstkey() {
  currentelement = firstelement->nextelement;
  resume_element = nullptr;
  if (!currentelement) return {};
  return currentelement->ckey;
}

any classdict::nextkey() {
  step_cursor();
  return currentkey();
}

any classdict::currentkey() const {
  if (!currentelement) return {};
  return currentelement->ckey;
}

ref<powerobject> classdict::firstobject() {
  firstkey();
  return currentobject();
}

ref<powerobject> classdict::nextobject() {
  step_cursor();
  return currentobject();
}

ref<powerobject> classdict::currentobject() const {
  if (!currentelement) return nullptr;
  return currentelement->contents;
}

integer classdict::size() const { return count; }

void classdict::constructor() {
  firstelement = runtime::create<dictelement>();
  currentelement = nullptr;
}

void classdict::destructor() {
  if (firstelement) runtime::destroy(firstelement);
  firstelement = nullptr;
  currentelement = nullptr;
  resume_element = nullptr;
}

void classdict::step_cursor() {
  if (currentelement) {
    currentelement = currentelement->nextelement;
    return;
  }
  currentelement = resume_element;
  resume_element = nullptr;
}
