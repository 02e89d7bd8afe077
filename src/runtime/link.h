#pragma once

#include "runtime/powerobject.h"
#include "runtime/ref.h"

namespace runtime {

// Two objects that refer to each other: each keeps a reference to its partner (`mine`), and
// the partner's member `back` refers to it again. Both sides change together through these.

// Drops the partner's reference back, then this side's reference.
template <class Self, class Partner>
void unlink(ref<Partner>& mine, ref<Self> Partner::*back) {
  if (mine) mine.get()->*back = nullptr;
  mine = nullptr;
}

// Links self to new_partner, which may be null: the old partner loses its reference back, the
// newcomer is first detached from its own partner through its setter (handed a null
// reference), then refers back to self directly. Neither old partner is destroyed.
template <class Self, class Partner>
void link(Self* self, ref<Partner>& mine, const ref<Partner>& new_partner, ref<Self> Partner::*back,
          void (Partner::*detach)(const ref<Self>&)) {
  if (mine) mine.get()->*back = nullptr;
  if (new_partner) {
    const ref<Self> nullref;
    (new_partner.get()->*detach)(nullref);
    new_partner.get()->*back = self_ref(self);
  }
  mine = new_partner;
}

}  // namespace runtime
