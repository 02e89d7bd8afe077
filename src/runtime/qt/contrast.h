#pragma once

#include <QColor>

namespace runtime {

// WCAG 2's relative luminance of a colour: 0 for black, 1 for white.
double luminance(const QColor& colour);

// The colour that share of the way from one colour to another: 0 the first, 1 the second.
QColor mix(const QColor& from, const QColor& to, double share);

// WCAG 2's contrast ratio of two colours: 1 for the same colour, 21 for black on white.
double contrast_ratio(const QColor& a, const QColor& b);

// The text colour faded towards a button's face as far as it reads at a glance (WCAG's 7:1)
// on all the shades a style draws of that face; the text itself where no fade does.
QColor readable_fade(const QColor& text, const QColor& face);

// The highlight itself where text drawn on it reads (4.5:1), else the nearest shade of it,
// taken away from the text's lightness, that does: darker under light text, lighter under dark.
QColor readable_highlight(const QColor& highlight, const QColor& text);

// A focus ring's colour: the accent itself where it stands out at 3:1 from all of a button's
// face, inside the ring, and from what surrounds the button; else the nearest shade of it,
// darker or lighter, that does; the shade that stands out most where none does.
QColor ring_colour(const QColor& accent, const QColor& face, const QColor& around);

// What draws a button's edge where its face does not stand out at 3:1 from what surrounds it,
// on all its shades: the surround moved towards the text as far as it stands out at 3:1 from
// both, the text itself where nothing short of it does. Invalid where the face shows the edge.
QColor edge_colour(const QColor& face, const QColor& around, const QColor& text);

}  // namespace runtime
