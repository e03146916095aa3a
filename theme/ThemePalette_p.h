#pragma once
// The palette of the application's ordinary widgets (tables, line edits, check boxes, menus, tool
// tips, dialogs) in a theme. A theme may give each role as a colour member ("Palette.Window" ...,
// optionalThemeKeys()); a role it leaves out is worked out from its other members: the window is
// the mean colour of the form's background, the highlight the hovered strip's colour, the link the
// hovered explorer caption, and every text colour is pushed towards black or white until it stands
// at least 4.5:1 against the backgrounds it is read on (7:1 preferred for body text). Given
// members are used as given; the themes tool's check measures them.
//
// The theme manager sets the application's palette from the active theme at the end of every theme
// change while its ApplicationPalette is on (followTheme), and gives back the palette it found when
// that is turned off or the manager goes. The themed controls that draw a Qt widget of their own
// (the explorer bar's scroll bar) or fill the area under the application's controls (the pages of
// the navigation bar and the toolbox) take the theme's palette whether or not the application's
// follows it (activePalette, followBackColour).

#include "ThemeCatalogue.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

namespace corvane {

class Container;
class ThemesManager;

namespace ThemePalette {

// In the order of optionalThemeKeys().
enum Role {
    Window,
    WindowText,
    Base,
    AlternateBase,
    Text,
    Button,
    ButtonText,
    Highlight,
    HighlightedText,
    ToolTipBase,
    ToolTipText,
    Link,
    PlaceholderText,
    DisabledWindowText,
    DisabledText,
    DisabledButtonText,
    RoleCount
};

// The member a role is stored under ("PALETTE_WINDOW") and its dotted key ("Palette.Window").
QString memberName(Role role);
QString keyName(Role role);

// A text role and a background it is read on.
struct TextPair {
    Role text;
    Role background;
};
const QVector<TextPair> &textPairs();
constexpr double kMinimumContrast = 4.5;
constexpr double kPreferredContrast = 7.0;

// What the palette is worked out from: a theme's colour members (nullopt when absent or no
// colour) and the mean colour of its picture members (invalid when absent).
struct Source {
    std::function<std::optional<QColor>(const QString &member)> colour;
    std::function<QColor(const QString &member)> pictureMean;
};

struct Colours {
    std::array<QColor, RoleCount> colour;
    std::array<bool, RoleCount> given{}; // the theme carries the member
};
Colours colours(const Source &source);
Colours colours(const ThemeRecord &theme); // pictures read through the picture cache
QPalette palette(const Colours &colours);

// WCAG 2 relative luminance and contrast ratio.
double relativeLuminance(const QColor &c);
double contrastRatio(const QColor &a, const QColor &b);
// Mean of the visible colour, weighted by opacity; invalid for a fully transparent picture.
QColor meanColour(const QImage &image);
// fore, or fore moved towards black or white (whichever the backgrounds allow more of) just far
// enough to stand minimum:1 against every background; the extreme when even that falls short.
QColor readable(const QColor &fore, const QVector<QColor> &backgrounds, double minimum);

// The palette of the current manager's active theme (computed once per theme and catalogue); none
// when there is no manager or no such theme.
std::optional<QPalette> activePalette();
// Fills the page areas of the controls (pages of the navigation bar and of the toolbox, colour
// startColour until then) with the active theme's window colour, through followBackColour.
void followPage(Container *page, int startColour);

// Sets a container's fill to colour while it still shows the fill given before, by this function
// or at construction (startColour): a colour an application gave the container stays.
void followBackColour(Container *container, const QColor &colour, int startColour);

// The application's palette follows the manager's active theme while its ApplicationPalette is on;
// otherwise (and once the manager is gone) it is the palette found before the first.
void followTheme(ThemesManager *manager);

// The desktop's palette: the one found before the manager first set a theme's palette (kept to be
// given back), or the application's while the manager has set none; a palette change that is not
// the manager's own (changeIsOurs() false) is the desktop's, and noteDesktopChange() keeps it.
QPalette desktopPalette(const ThemesManager *manager);
void noteDesktopChange(ThemesManager *manager);
// Whether the application's palette is being set by the library (following a theme, or giving
// the palette found back): the notices of such a change are no news of the desktop's.
bool changeIsOurs();

} // namespace ThemePalette
} // namespace corvane
