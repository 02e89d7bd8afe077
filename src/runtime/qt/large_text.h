#pragma once

#include <chrono>

namespace runtime {

class accessibility_probe;

// GNOME's larger text (org.gnome.desktop.interface text-scaling-factor), asked of the settings
// portal before the toolkit starts and handed to it as a scale factor: the whole window grows
// in proportion, its layout, texts and title bar alike, as with QT_SCALE_FACTOR. Only where the
// toolkit will run on Wayland: on X11, GNOME's settings daemon already gives the same factor as
// Xft.dpi, which the toolkit reads itself. Read once at start; the toolkit cannot change a
// window's scale while it runs, so a change shows at the next start.
void follow_large_text(const accessibility_probe& probe);

// How long the probe's connection to the session bus is awaited. The portal, once asked, is
// given what is left of the start's patience with it; one that does not run is not started for
// this.
constexpr std::chrono::milliseconds large_text_patience{200};

}  // namespace runtime
