#pragma once
// A small picture of a theme for the theme chooser: a navigation bar (title, a pane holding a
// table, a selected and an idle pane button) beside an explorer bar (a special group with a link
// and a collapsed normal group), drawn with the theme's own pictures and colours and its palette,
// as the controls draw them. The controls themselves can only wear the active theme, so the
// preview draws what they would show.
//
// Right to left it is the mirror image of left to right, as the controls are: every part at
// x' = W - x - w, the explorer bar at the left, the captions ending at the right; the group
// headers' art, which has a direction (the round button at its end), is drawn mirrored, the other
// pictures as they are.

#include "ThemeCatalogue.h"

#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace corvane::ThemePreview {

// One thing the preview draws, in logical pixels where it stands, bottom to top.
struct Part {
    enum Kind {
        Fill,     // a palette colour
        Stretched, // a picture of the theme stretched over the rectangle, as it is
        Tiled,    // a picture tiled from the rectangle's top left
        Directed, // a picture with a direction, stretched; mirrored right to left
        Frame,    // a one-pixel frame inside the rectangle
        Caption,  // one line of text, vertically centred, at the reading direction's start
    };
    Kind kind = Fill;
    QRect rect;
    const char *member = nullptr;              // the theme's picture or colour; none: the palette's role
    QPalette::ColorRole role = QPalette::Window;
    QString text;
    bool bold = false, underline = false;
    int pointSize = 7;
};

// The size of the preview in logical pixels.
QSize size();
// What the preview draws where, in either direction.
QList<Part> parts(bool rightToLeft);
// The preview drawn for a device pixel ratio.
QPixmap render(const ThemeRecord &theme, qreal devicePixelRatio, bool rightToLeft = false);

} // namespace corvane::ThemePreview
