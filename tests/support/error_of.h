#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/runtimeerror.h"

// The run-time error the action raises; a test failure when it raises none.
inline runtime::runtimeerror error_raised_by(const std::function<void()>& action) {
  try {
    action();
  } catch (const runtime::runtimeerror& error) {
    return error;
  }
  ADD_FAILURE() << "no run-time error was raised";
  return runtime::runtimeerror{runtime::runtimeerror::kind::creation, "none raised"};
}

// Its kind and what it says.
inline runtime::runtimeerror::kind error_of(const std::function<void()>& action) {
  return error_raised_by(action).error_kind();
}

inline std::string error_text_of(const std::function<void()>& action) {
  return error_raised_by(action).what();
}
