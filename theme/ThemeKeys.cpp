#include "ThemeKeys.h"

#include <QHash>

namespace corvane {

namespace {
constexpr MemberKind C = MemberKind::Colour;
constexpr MemberKind X = MemberKind::Pixels;
constexpr MemberKind P = MemberKind::Picture;

const ThemeKey kKeys[] = {
    // Shared elements
    {"Container.BorderColor", "CONTAINER_BORDERCOLOR", C},
    {"Form.Background.Picture", "FORM_BACKGROUND", P},
    {"Title.BorderColor", "TITLE_BORDERCOLOR", C},
    {"Title.Background.Left", "TITLE_BACKGROUND_LEFT", X},
    {"Title.Background.Picture", "TITLE_BACKGROUND", P},
    {"Title.FontColor", "TITLE_FONTCOLOR", C},
    // Toolbox
    {"ToolTitle.Background.Picture", "TOOLTITLE_BACKGROUND", P},
    {"ToolTitle.FontColor", "TOOLTITLE_FONTCOLOR", C},
    {"Signs.Minus.Picture", "SIGNS_MINUS", P},
    {"Signs.Plus.Picture", "SIGNS_PLUS", P},
    // Zoom bar
    {"ZoomNavBar.Bar.Picture", "ZOOMNAVBAR_BAR", P},
    {"ZoomNavBar.StackButton.Picture", "ZOOMNAVBAR_STACKBUTTON", P},
    {"ZoomNavBar.Separator.Picture", "ZOOMNAVBAR_SEPARATOR", P},
    {"ZoomNavBar.ReflectedSeparator.Picture", "ZOOMNAVBAR_REFLECTEDSEPARATOR", P},
    // Explorer bar
    {"ExplorerBar.Background.Picture", "EXPLORERBAR_BACKGROUND", P},
    {"ExplorerBar.Bordercolor", "EXPLORERBAR_BORDERCOLOR", C},
    {"ExplorerBar.NormalGroupBackground.Picture", "EXPLORERBAR_NORMALGROUPBACKGROUND", P},
    {"ExplorerBar.NormalGroupCollapseHighlight.Picture", "EXPLORERBAR_NORMALGROUPCOLLAPSEHIGHLIGHT", P},
    {"ExplorerBar.NormalGroupCollapseNotHighlight.Picture", "EXPLORERBAR_NORMALGROUPCOLLAPSENOTHIGHLIGHT", P},
    {"ExplorerBar.NormalGroupExpandHighlight.Picture", "EXPLORERBAR_NORMALGROUPEXPANDHIGHLIGHT", P},
    {"ExplorerBar.NormalGroupExpandNotHighlight.Picture", "EXPLORERBAR_NORMALGROUPEXPANDNOTHIGHLIGHT", P},
    {"ExplorerBar.NormalGroupHighlight.Forecolor", "EXPLORERBAR_NORMALGROUPHIGHLIGHT_FORECOLOR", C},
    {"ExplorerBar.NormalGroupNotHighlight.Forecolor", "EXPLORERBAR_NORMALGROUPNOTHIGHLIGHT_FORECOLOR", C},
    {"ExplorerBar.SpecialGroupBackground.Picture", "EXPLORERBAR_SPECIALGROUPBACKGROUND", P},
    {"ExplorerBar.SpecialGroupCollapseHighlight.Picture", "EXPLORERBAR_SPECIALGROUPCOLLAPSEHIGHLIGHT", P},
    {"ExplorerBar.SpecialGroupCollapseNotHighlight.Picture", "EXPLORERBAR_SPECIALGROUPCOLLAPSENOTHIGHLIGHT", P},
    {"ExplorerBar.SpecialGroupExpandHighlight.Picture", "EXPLORERBAR_SPECIALGROUPEXPANDHIGHLIGHT", P},
    {"ExplorerBar.SpecialGroupExpandNotHighlight.Picture", "EXPLORERBAR_SPECIALGROUPEXPANDNOTHIGHLIGHT", P},
    {"ExplorerBar.SpecialGroupHighlight.Forecolor", "EXPLORERBAR_SPECIALGROUPHIGHLIGHT_FORECOLOR", C},
    {"ExplorerBar.SpecialGroupNotHighlight.Forecolor", "EXPLORERBAR_SPECIALGROUPNOTHIGHLIGHT_FORECOLOR", C},
    // Navigation bar
    {"CorvaneNavBar.BorderColor", "CORVANENAVBAR_BORDERCOLOR", C},
    {"Panel.Background.Picture", "PANEL_BACKGROUND", P},
    {"PanelButton.FocusedSelected.Picture", "PANELBUTTON_FOCUSEDSELECTED", P},
    {"PanelButton.FocusedNotSelected.Picture", "PANELBUTTON_FOCUSEDNOTSELECTED", P},
    {"PanelButton.NotFocusedSelected.Picture", "PANELBUTTON_NOTFOCUSEDSELECTED", P},
    {"PanelButton.Selected.FontColor", "PANELBUTTON_SELECTED_FONTCOLOR", C},
    {"PanelButton.NotSelected.FontColor", "PANELBUTTON_NOTSELECTED_FONTCOLOR", C},
    {"OverflowPanel.Background.Picture", "OVERFLOWPANEL_BACKGROUND", P},
    {"OverflowPanel.MenuButton.Picture", "OVERFLOWPANEL_MENUBUTTON", P},
    {"OverflowPanelButton.FocusedSelected.Picture", "OVERFLOWPANELBUTTON_FOCUSEDSELECTED", P},
    {"OverflowPanelButton.FocusedNotSelected.Picture", "OVERFLOWPANELBUTTON_FOCUSEDNOTSELECTED", P},
    {"OverflowPanelButton.NotFocusedSelected.Picture", "OVERFLOWPANELBUTTON_NOTFOCUSEDSELECTED", P},
    {"Splitter.Background.Picture", "SPLITTER_BACKGROUND", P},
    {"Splitter.Gripper.Picture", "SPLITTER_GRIPPER", P},
    {"ShrinkButton.FocusedShrunk.Picture", "SHRINKBUTTON_FOCUSEDSHRUNK", P},
    {"ShrinkButton.FocusedNotShrunk.Picture", "SHRINKBUTTON_FOCUSEDNOTSHRUNK", P},
    {"ShrinkButton.NotFocusedShrunk.Picture", "SHRINKBUTTON_NOTFOCUSEDSHRUNK", P},
    {"ShrinkButton.NotFocusedNotShrunk.Picture", "SHRINKBUTTON_NOTFOCUSEDNOTSHRUNK", P},
    {"PanelVertical.Focused.BackColor", "PANELVERTICAL_FOCUSED_BACKCOLOR", C},
    {"PanelVertical.NotFocused.BackColor", "PANELVERTICAL_NOTFOCUSED_BACKCOLOR", C},
    {"PanelVertical.FontColor", "PANELVERTICAL_FONTCOLOR", C},
};

// The palette of ordinary widgets; each is worked out from the members above when absent.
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
};
} // namespace

const ThemeKey *themeKeys() { return kKeys; }
int themeKeyCount() { return int(sizeof(kKeys) / sizeof(kKeys[0])); }
const ThemeKey *optionalThemeKeys() { return kOptionalKeys; }
int optionalThemeKeyCount() { return int(sizeof(kOptionalKeys) / sizeof(kOptionalKeys[0])); }

QString normaliseThemeKey(const QString &key)
{
    QString name = key.toUpper();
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
    if (base.isEmpty() || base.size() > 128 || base.at(0).isDigit())
        return QString();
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
