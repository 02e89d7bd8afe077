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
  void release();
};

}  // namespace runtime
