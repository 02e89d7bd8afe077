#pragma once

#include <xcb/xcb.h>

#include <string_view>

namespace runtime {

// An X11 atom by its name, asked first and awaited later, so that several cost one round trip.
xcb_intern_atom_cookie_t ask_atom(xcb_connection_t* connection, std::string_view name);
// The atom asked for, or XCB_ATOM_NONE where the server gave none.
xcb_atom_t atom(xcb_connection_t* connection, xcb_intern_atom_cookie_t asked);

}  // namespace runtime
