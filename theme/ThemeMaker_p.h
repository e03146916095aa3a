#pragma once
// Themes drawn from colours. A Palette holds every colour the art uses; draw() turns one into every
// member of the key table, each picture at scale 1 and at double size, in key-table order. The
// shipped themes are palettes written by hand (tools/artgen); make() works a whole palette out of a
// small Recipe (an accent colour, light or dark) so that an application can have its own colours.
// Everything is a function of the colours: no randomness, no clock, no text, so every run draws the
// same pixels.
//
// make() keeps what the themes tool's check asks of every theme: captions and the palette's text
// roles at least 4.5:1 against what they are read on (text colours are chosen against the drawn
// pictures' mean colours), and the states of every button family well apart (lightness steps of
// more than 20 in CIE L*, whatever the hue). An accent too light (light themes) or too dark (dark
// themes) to carry white or black selection text is moved in lightness into the band that does;
// Made::adjusted says so.

#include <QByteArray>
#include <QColor>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace corvane::ThemeMaker {

// Two-part "glass" gradient: the upper half runs a -> b, the lower half c -> d, so the face has a
// soft horizon in the middle, as the classic office navigation panes have.
struct Glass {
    QColor a, b, c, d;
    QColor at(int y, int h) const;
    QColor mean() const;
};

struct Stops {
    QVector<QPair<double, QColor>> stops;
    QColor at(double t) const;
};

struct HeaderLook {
    QColor bandLeft, bandRight;   // horizontal gradient of the header band
    QColor outline;               // edge of the band
    QColor text, textHighlight;   // caption colours
    QColor buttonTop, buttonBottom, buttonBorder, chevron;
    QColor hotTop, hotBottom, hotBorder, hotChevron; // the round button under the pointer
    QColor groupTop, groupBottom; // content area below the header
};

struct Palette {
    int number;
    QString name;
    QColor navBorder, containerBorder, titleBorder;
    int titleLeft;
    Glass title;
    QColor titleHighlight, titleText, titleShadow; // titleShadow: emboss under light glyphs, or transparent
    Glass row;
    QColor rowLine, rowHighlight, rowText;
    Glass hover, selected, hoverSelected;
    QColor stateHighlight, selectedText;
    QColor hotBorder;       // edge of the hovered shrink button
    QColor hotGlyph;        // chevrons on a hovered shrink button
    QColor menuGlyph, menuShadow;
    Glass splitter;
    QColor splitterLine, gripDot, gripShadow;
    QColor verticalBack, verticalHover, verticalText;
    Stops form;
    Glass toolTitle;
    QColor toolLine, toolText, signBorder, signTop, signBottom, signGlyph;
    Stops explorer;
    QColor explorerBorder;
    HeaderLook normal, special;
    Glass zoomBar;
    QColor zoomLine, separatorDark, separatorLight;
    Glass stack;
    QColor stackBorder;
    // The hovered shrink button shows the selection's face rather than the hover's (where the
    // hover's lies too near the title band).
    bool shrinkShowsSelection = false;
    // Corners of the explorer group headers; the stack entries round theirs by 2 more, the hovered
    // shrink button by three fifths of it.
    double corner = 5;
    // The ordinary widgets' palette ("Palette.*" members, in the order of optionalThemeKeys());
    // none when empty, and then the library works it out.
    QVector<QColor> widgets{};
};

// ---- colours --------------------------------------------------------------------------------

QColor hex(const char *rgb);
QColor withAlpha(const QColor &c, double alpha);
QColor mix(const QColor &a, const QColor &b, double t);
Glass glass(const char *a, const char *b, const char *c, const char *d);
Stops stops2(const QColor &a, const QColor &b);
Stops stops3(const QColor &a, const QColor &b, const QColor &c);

// ---- drawing --------------------------------------------------------------------------------

struct Member {
    QString name;
    qint64 value = 0;  // colours as 0xBBGGRR, pixels as they are; 0 for pictures
    QByteArray png;    // the picture's PNG file; empty for a number member
};

struct Drawn {
    QString name;
    QVector<Member> members; // the key table's, each picture followed by its double size, then "Palette.*"
};

Drawn draw(const Palette &palette);

// ---- made from a recipe ---------------------------------------------------------------------

struct Recipe {
    QString name;
    QColor accent;        // the selection and the chrome's tint
    bool dark = false;
    QColor secondAccent;  // the pointer and selection states; invalid: the accent
    double corner = 5;    // header corners, in pixels (0 to 12)
};

struct Made {
    Palette palette;
    QStringList adjusted; // what was moved to keep the theme readable, one line each
};

Made derive(const Recipe &recipe);
inline Drawn make(const Recipe &recipe) { return draw(derive(recipe).palette); }

} // namespace corvane::ThemeMaker
