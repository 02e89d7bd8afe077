#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/runtimeerror.h"

// The kind of run-time error the action raises; a test failure when it raises none.
inline runtime::runtimeerror::kind error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const runtime::runtimeerror& error) {
    return error.error_kind();
  }
  ADD_FAILURE() << "no run-time error was raised";
  return runtime::runtimeerror::kind::creation;
}

// What the run-time error the action raises says; a test failure when it raises none.
inline std::string error_text_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const runtime::runtimeerror& error) {
    return error.what();
  }
  ADD_FAILURE() << "no run-time error was raised";
  return {};
}
