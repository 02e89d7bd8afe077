#pragma once

#include <QColor>

namespace runtime {

// WCAG 2's relative luminance of a colour: 0 for black, 1 for white.
double luminance(const QColor& colour);

// WCAG 2's contrast ratio of two colours: 1 for the same colour, 21 for black on white.
double contrast_ratio(const QColor& a, const QColor& b);

// The text colour faded towards a button's face as far as it stays readable (WCAG's 4.5 for
// text) on all of the gradient a style draws round that face; the text itself where no fade
// does.
QColor readable_fade(const QColor& text, const QColor& face);

}  // namespace runtime
