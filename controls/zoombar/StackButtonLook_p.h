#pragma once
// How a stack entry looks at rest, under the pointer or the keyboard's mark (hover) and while the
// left button is down on it (pressed): its caption's colour and a tint laid over its picture.
// A theme may give each as an optional colour member (optionalThemeKeys()):
//   ZoomNavBar.StackButton.FontColor          the caption at rest
//   ZoomNavBar.StackButton.Hover.FontColor    the caption on hover (and pressed, where readable)
//   ZoomNavBar.StackButton.Hover.BackColor    the hover tint
//   ZoomNavBar.StackButton.Pressed.BackColor  the pressed tint
// A member the theme leaves out is worked out from the entry picture's mean colour and the
// palette's highlight:
// - the rest caption is black pushed towards white until it stands 7:1 on the picture (4.5:1
//   where neither black nor white reaches 7:1), the hover caption the rest caption so pushed on
//   the hover look; the pressed caption is the hover caption, pushed only where the pressed look
//   needs it (it has no member of its own);
// - the hover tint is the highlight, made darker in its own hue on a light picture (lighter on a
//   dark one) until the hover look stands kStateDifference apart from the rest; the pressed tint
//   the hover tint moved on the same way until its look stands as far from both.
// Given members are used as given; the themes tool's check measures them.

#include "theme/ThemePalette_p.h"

#include <QColor>
#include <QImage>

namespace corvane::StackButtonLook {

enum State { Rest, Hover, Pressed, StateCount };

// The tint covers the picture's visible parts at this strength, by state.
constexpr double kTintStrength[] = {0.0, 0.5, 0.7};
// CIE76 ΔE between the mean colours of neighbouring looks, at least (the themes tool asks 20 of
// the most changed tenth of the pixels; a uniform tint changes every pixel alike).
constexpr double kStateDifference = 25.0;

struct Look {
    QColor caption[StateCount];
    QColor tint[StateCount]; // invalid at rest
    bool given[4] = {};       // the members, in the order above
};

// The optional members, in the order of the comment above.
const char *memberName(int index);

// source: the theme's colour members and picture means (the rest picture is
// ZOOMNAVBAR_STACKBUTTON); highlight: the palette's.
Look lookOf(const ThemePalette::Source &source, const QColor &highlight);
// The look of the current manager's active theme (worked out once per theme and catalogue).
Look activeLook();

// The picture with the tint laid over its visible parts at the state's strength; the picture
// itself for no tint.
QImage tinted(const QImage &picture, const QColor &tint, State state);
// The mean colour of a picture of mean colour mean, so tinted.
QColor tintedMean(const QColor &mean, const QColor &tint, State state);
double deltaE(const QColor &a, const QColor &b);

} // namespace corvane::StackButtonLook
