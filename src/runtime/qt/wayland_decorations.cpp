#include "runtime/qt/wayland_decorations.h"

#include <dlfcn.h>
#include <wayland-client-protocol.h>

#include <cstring>
#include <memory>

namespace runtime {
namespace {

// libwayland-client as the toolkit's Wayland platform has loaded it. Never loaded for the
// question: on X11 the program maps none of it.
class wayland_library {
 public:
  wayland_library() : handle{dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD)} {
    if (handle == nullptr) return;
    find(connect, "wl_display_connect");
    find(disconnect, "wl_display_disconnect");
    find(roundtrip, "wl_display_roundtrip");
    find(marshal, "wl_proxy_marshal_array_flags");
    find(add_listener, "wl_proxy_add_listener");
    find(destroy, "wl_proxy_destroy");
    find(version, "wl_proxy_get_version");
    registry_interface = static_cast<const wl_interface*>(dlsym(handle, "wl_registry_interface"));
  }
  ~wayland_library() {
    if (handle != nullptr) dlclose(handle);
  }
  wayland_library(const wayland_library&) = delete;
  wayland_library& operator=(const wayland_library&) = delete;
  wayland_library(wayland_library&&) = delete;
  wayland_library& operator=(wayland_library&&) = delete;

  bool complete() const {
    return connect != nullptr && disconnect != nullptr && roundtrip != nullptr &&
           marshal != nullptr && add_listener != nullptr && destroy != nullptr &&
           version != nullptr && registry_interface != nullptr;
  }

  decltype(&wl_display_connect) connect = nullptr;
  decltype(&wl_display_disconnect) disconnect = nullptr;
  decltype(&wl_display_roundtrip) roundtrip = nullptr;
  decltype(&wl_proxy_marshal_array_flags) marshal = nullptr;
  decltype(&wl_proxy_add_listener) add_listener = nullptr;
  decltype(&wl_proxy_destroy) destroy = nullptr;
  decltype(&wl_proxy_get_version) version = nullptr;
  const wl_interface* registry_interface = nullptr;

 private:
  template <class function>
  void find(function& found, const char* name) {
    // dlsym hands out every symbol as data; a function's is its address.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    found = reinterpret_cast<function>(dlsym(handle, name));
  }

  void* handle;
};

void on_global(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface,
               uint32_t /*version*/) {
  if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) *static_cast<bool*>(data) = true;
}

void on_global_remove(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener listener{on_global, on_global_remove};

// The casts libwayland's generated code makes: a display is its first proxy, and a listener
// is handed over as a table of functions.
wl_proxy* as_proxy(wl_display* display) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  return reinterpret_cast<wl_proxy*>(display);
}

using function_table = void (**)();
function_table as_functions(const wl_registry_listener& table) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,cppcoreguidelines-pro-type-const-cast)
  return reinterpret_cast<function_table>(const_cast<wl_registry_listener*>(&table));
}

}  // namespace

bool compositor_draws_title_bars() {
  const wayland_library wayland;
  if (!wayland.complete()) return false;
  const std::unique_ptr<wl_display, decltype(wayland.disconnect)> display{wayland.connect(nullptr),
                                                                          wayland.disconnect};
  if (!display) return false;
  // wl_display.get_registry, as the protocol header's inline function sends it.
  wl_proxy* const connection = as_proxy(display.get());
  // The new object's place in the message, filled in by libwayland.
  wl_argument new_id{.o = nullptr};
  const std::unique_ptr<wl_proxy, decltype(wayland.destroy)> registry{
      wayland.marshal(connection, WL_DISPLAY_GET_REGISTRY, wayland.registry_interface,
                      wayland.version(connection), 0, &new_id),
      wayland.destroy};
  if (!registry) return false;
  bool offered = false;
  wayland.add_listener(registry.get(), as_functions(listener), &offered);
  // The registry lists every global before the round trip's answer.
  if (wayland.roundtrip(display.get()) < 0) return false;
  return offered;
}

}  // namespace runtime
