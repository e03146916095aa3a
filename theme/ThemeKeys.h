#pragma once
// The vocabulary of theme members: every key a control looks up, the member name under which the
// themes file stores it and the kind of value it carries. One table serves lookups, the themes
// tool and the tests. The table itself, and the controls' typed constants for its keys, live in
// theme/ThemeKeyIds_p.h.

#include "corvane_export.h"
#include <QString>
#include <QVariant>

namespace corvane {

/// The kind of value a theme member carries: a whole-number colour, a length in pixels or a picture.
enum class MemberKind { Colour, Pixels, Picture };

/// One entry of the table of theme keys.
struct CORVANE_EXPORT ThemeKey {
    const char *key;     ///< as controls write it, e.g. "Title.Background.Picture"
    const char *member;  ///< normalised member name, e.g. "TITLE_BACKGROUND"
    /// The kind of value the member carries.
    MemberKind kind;
};

/// All 51 keys, grouped by control.
CORVANE_EXPORT const ThemeKey *themeKeys();
/// The number of entries themeKeys() points to.
CORVANE_EXPORT int themeKeyCount();

/// Members a theme may carry and need not, colours all: the palette of the application's ordinary
/// widgets ("Palette.Window" ... "Palette.Disabled.ButtonText"), then the captions and the hover
/// and pressed tints of the zoom bar's stack entries ("ZoomNavBar.StackButton.FontColor" ...). A
/// theme without them has them worked out from its other members; the themes tool neither asks
/// for them nor warns about them.
CORVANE_EXPORT const ThemeKey *optionalThemeKeys();
/// The number of entries optionalThemeKeys() points to.
CORVANE_EXPORT int optionalThemeKeyCount();

/// Upper case, "." -> "_", every "_PICTURE" removed.
CORVANE_EXPORT QString normaliseThemeKey(const QString &key);

/// Kind of a normalised member name; keys outside the table are guessed from their shape
/// (a colour word at the end, "_LEFT" for pixels, otherwise a picture).
CORVANE_EXPORT MemberKind memberKind(const QString &memberName);

/// The harmless value of a kind: black, 0 pixels, no picture.
CORVANE_EXPORT QVariant harmlessValue(MemberKind kind);

/// The name of a kind: "colour", "pixels" or "picture".
CORVANE_EXPORT const char *memberKindName(MemberKind kind);

/// A picture may come twice: the member itself, drawn for one device pixel per pixel, and the same
/// picture at twice the width and height under the member name with this suffix. Lookups never see
/// the larger one; it is written out beside the plain picture file as "<file>@2x.<ext>", where the
/// picture cache picks it on high-density screens.
constexpr char kDoubleSizeSuffix[] = "@2x";
/// The member a double-size row stands for ("PANEL_BACKGROUND@2x" gives "PANEL_BACKGROUND", in the
/// case written), or empty when the name has no suffix or what precedes it is not an identifier.
CORVANE_EXPORT QString doubleSizeBase(const QString &memberName);

} // namespace corvane
