#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

// The one error family of the runtime. The dispatch point catches it, stops the event that
// raised it, reports it and lets the program go on.
class runtimeerror : public std::runtime_error {
 public:
  enum class kind { nullobjectreference, numeric, creation };

  runtimeerror(kind what, const std::string& detail);

  kind error_kind() const { return what; }

 private:
  kind what;
};

}  // namespace runtime
