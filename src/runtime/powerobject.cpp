#include "runtime/powerobject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace runtime {

powerobject::~powerobject() {
  record->alive = false;
  record->release();
}

integer powerobject::triggerevent(std::string_view name) { return run_event(name) ? 1 : -1; }

bool powerobject::run_event(std::string_view name) {
  if (name == "create") {
    create();
  } else if (name == "destroy") {
    destroy();
  } else if (name == "constructor") {
    constructor();
  } else if (name == "destructor") {
    destructor();
  } else {
    return false;
  }
  return true;
}

std::string powerobject::classname() const { return name_of(typeid(*this)); }

std::string powerobject::name_of(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled{
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free};
  std::string name = status == 0 ? demangled.get() : type.name();
  const auto scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace runtime
