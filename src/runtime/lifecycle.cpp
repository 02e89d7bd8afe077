#include "runtime/lifecycle.h"

#include <map>

#include "runtime/translation.h"

namespace runtime {
namespace {

std::map<std::string, factory, std::less<>>& registry() {
  static std::map<std::string, factory, std::less<>> classes;
  return classes;
}

}  // namespace

void destroy(const ref<powerobject>& object) {
  powerobject* target = object.get();
  lifetime* life = target->life();
  // A second destroy from inside the destroy event would free the object twice.
  if (life->destroying)
    throw runtimeerror(runtimeerror::kind::nullobjectreference, translatable("destroyed"));
  life->destroying = true;
  try {
    target->triggerevent("destroy");
  } catch (...) {
    delete target;
    throw;
  }
  delete target;
}

bool register_class(std::string_view classname, factory make) {
  registry().insert_or_assign(std::string{classname}, std::move(make));
  return true;
}

ref<powerobject> create(std::string_view classname) {
  const auto found = registry().find(classname);
  if (found == registry().end()) {
    throw runtimeerror(runtimeerror::kind::creation, "no class " + std::string{classname});
  }
  return found->second();
}

}  // namespace runtime
