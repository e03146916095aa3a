/*
 * Serves the table of theme members and answers questions about names in it. Controls' dotted keys
 * are folded into member names, and a member name leads to its kind, from the two tables first and
 * from its spelling otherwise. The kind in turn picks a fallback value or a printable name. The
 * tables are constant, and the only state built at run time is the lookup made on the first kind
 * query.
 */
#include "ThemeKeys.h"
#include "ThemeKeyIds_p.h"

#include <QHash>

namespace corvane {

namespace {
constexpr MemberKind C = MemberKind::Colour;

// Members a theme need not carry: each is worked out from the theme's other members when absent.
// The palette of ordinary widgets first, in the order of ThemePalette::Role.
const ThemeKey kOptionalKeys[] = {
    {"Palette.Window", "PALETTE_WINDOW", C},
    {"Palette.WindowText", "PALETTE_WINDOWTEXT", C},
    {"Palette.Base", "PALETTE_BASE", C},
    {"Palette.AlternateBase", "PALETTE_ALTERNATEBASE", C},
    {"Palette.Text", "PALETTE_TEXT", C},
    {"Palette.Button", "PALETTE_BUTTON", C},
    {"Palette.ButtonText", "PALETTE_BUTTONTEXT", C},
    {"Palette.Highlight", "PALETTE_HIGHLIGHT", C},
    {"Palette.HighlightedText", "PALETTE_HIGHLIGHTEDTEXT", C},
    {"Palette.ToolTipBase", "PALETTE_TOOLTIPBASE", C},
    {"Palette.ToolTipText", "PALETTE_TOOLTIPTEXT", C},
    {"Palette.Link", "PALETTE_LINK", C},
    {"Palette.PlaceholderText", "PALETTE_PLACEHOLDERTEXT", C},
    {"Palette.Disabled.WindowText", "PALETTE_DISABLED_WINDOWTEXT", C},
    {"Palette.Disabled.Text", "PALETTE_DISABLED_TEXT", C},
    {"Palette.Disabled.ButtonText", "PALETTE_DISABLED_BUTTONTEXT", C},
    // The zoom bar's stack entries: captions, and the tints of hover and pressed (StackButtonLook_p.h).
    {"ZoomNavBar.StackButton.FontColor", "ZOOMNAVBAR_STACKBUTTON_FONTCOLOR", C},
    {"ZoomNavBar.StackButton.Hover.FontColor", "ZOOMNAVBAR_STACKBUTTON_HOVER_FONTCOLOR", C},
    {"ZoomNavBar.StackButton.Hover.BackColor", "ZOOMNAVBAR_STACKBUTTON_HOVER_BACKCOLOR", C},
    {"ZoomNavBar.StackButton.Pressed.BackColor", "ZOOMNAVBAR_STACKBUTTON_PRESSED_BACKCOLOR", C},
};
} // namespace

using themekeytable::kKeys;

// ThemeMaker::draw writes members in this order and aborts on a row it has neither a picture nor a
// number for, so a new row needs its art too.
const ThemeKey *themeKeys() { return kKeys; }
int themeKeyCount() { return themekeytable::kCount; }
// ThemeMaker::draw pairs row k with widgets[k], so a row inserted among the palette entries would
// shift the colours after it.
const ThemeKey *optionalThemeKeys() { return kOptionalKeys; }
int optionalThemeKeyCount() { return int(sizeof(kOptionalKeys) / sizeof(kOptionalKeys[0])); }

QString normaliseThemeKey(const QString &key)
{
    QString name = key.toUpper();
    // Dots go first because the text removed next starts with an underscore:
    // "Title.Background.Picture" becomes TITLE_BACKGROUND_PICTURE, then TITLE_BACKGROUND.
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    name.remove(QStringLiteral("_PICTURE"));
    return name;
}

MemberKind memberKind(const QString &memberName)
{
    static const QHash<QString, MemberKind> byName = [] {
        QHash<QString, MemberKind> h;
        for (int i = 0; i < themeKeyCount(); ++i)
            h.insert(QString::fromLatin1(kKeys[i].member), kKeys[i].kind);
        // Without these rows PALETTE_WINDOW, which ends in no colour word, would be guessed to be
        // a picture.
        for (int i = 0; i < optionalThemeKeyCount(); ++i)
            h.insert(QString::fromLatin1(kOptionalKeys[i].member), kOptionalKeys[i].kind);
        return h;
    }();
    const QString upper = memberName.toUpper();
    const auto it = byName.constFind(upper);
    if (it != byName.constEnd())
        return *it;
    for (const char *word : {"COLOR", "FORECOLOR", "BACKCOLOR"})
        if (upper.endsWith(QLatin1String(word)))
            return MemberKind::Colour;
    if (upper.endsWith(QLatin1String("_LEFT")))
        return MemberKind::Pixels;
    // A double-size name such as PANEL_BACKGROUND@2x is in neither table and lands here, which is
    // the right kind for it.
    return MemberKind::Picture;
}

QVariant harmlessValue(MemberKind kind)
{
    return kind == MemberKind::Picture ? QVariant(QString()) : QVariant(0);
}

QString doubleSizeBase(const QString &memberName)
{
    const QLatin1String suffix(kDoubleSizeSuffix);
    if (!memberName.endsWith(suffix, Qt::CaseInsensitive))
        return QString();
    const QString base = memberName.chopped(suffix.size());
    // A bare "@2x" leaves nothing and is refused here.
    if (base.isEmpty() || base.size() > 128 || base.at(0).isDigit())
        return QString();
    // The limit of 128 keeps out accented letters, which isLetterOrNumber accepts; a doubled
    // suffix fails on its remaining "@".
    for (const QChar ch : base)
        if (!(ch == QLatin1Char('_') || (ch.unicode() < 128 && ch.isLetterOrNumber())))
            return QString();
    return base;
}

const char *memberKindName(MemberKind kind)
{
    switch (kind) {
    case MemberKind::Colour: return "colour";
    case MemberKind::Pixels: return "pixels";
    case MemberKind::Picture: return "picture";
    }
    return "?";
}

} // namespace corvane
