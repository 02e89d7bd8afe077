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

  kind error_kind() const { return raised; }
  // What went wrong beyond the kind, in English; may be empty.
  const std::string& detail() const { return particulars; }

  // The kind's name, as the error's text begins.
  static const char* name_of(kind what);

 private:
  // Not "what": that would hide std::exception::what(), the error's text.
  kind raised;
  std::string particulars;
};

}  // namespace runtime
