#pragma once

namespace runtime {

// Whether the Wayland compositor the program is on offers to draw its windows' title bars
// (xdg-decoration: KWin and the wlroots compositors do; mutter and weston do not). Asked on a
// connection of the program's own, with one round trip: Qt 6.4 does not tell.
bool compositor_draws_title_bars();

}  // namespace runtime
