#pragma once

namespace runtime {

// Whether an object still exists, shared by the object and every reference to it, so a
// reference can tell a destroyed object without touching its memory. Everything runs on the
// one user-interface thread, so a plain count is enough.
class lifetime {
 public:
  bool alive{true};
  bool destroying{false};
  int holders{1};

  void retain() { ++holders; }
  void release() {
    if (--holders == 0) discard();
  }

 private:
  // Out of line: with the delete inlined into every reference's destructor, GCC 12 cannot see
  // that the count keeps the record alive and warns of a use after free that never happens.
  void discard();
};

}  // namespace runtime
