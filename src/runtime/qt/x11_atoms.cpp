#include "runtime/qt/x11_atoms.h"

#include <cstdlib>
#include <memory>

namespace runtime {

xcb_intern_atom_cookie_t ask_atom(xcb_connection_t* connection, std::string_view name) {
  return xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data());
}

xcb_atom_t atom(xcb_connection_t* connection, xcb_intern_atom_cookie_t asked) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> answer{
      xcb_intern_atom_reply(connection, asked, nullptr), &std::free};
  return answer ? answer->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace runtime
