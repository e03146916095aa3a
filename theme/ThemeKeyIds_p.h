#pragma once
// The controls' theme keys as typed constants. Each constant names a key of the table below with
// the kind of value it carries, and the lookups take only the key of their kind: a key missing
// from the table, a key of another kind or a colour lookup with a picture key does not compile.
// Applications look up by text (ThemesManager::GetMember, themeColour(const char *)).
//
// A constant holds the key's place in the table, so the lookups cache by that place: one array
// read per lookup, whatever the constant's address.

#include "ThemeCatalogue.h"
#include "ThemeKeys.h"

#include <QString>

namespace corvane {

class ThemesManager;

namespace themekeytable {
constexpr MemberKind C = MemberKind::Colour;
constexpr MemberKind X = MemberKind::Pixels;
constexpr MemberKind P = MemberKind::Picture;

// All 51 keys, grouped by control (themeKeys() hands them out).
inline constexpr ThemeKey kKeys[] = {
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
constexpr int kCount = int(sizeof(kKeys) / sizeof(kKeys[0]));

constexpr bool sameText(const char *a, const char *b)
{
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

// Not constexpr: a constant whose text is not a key of the table, or whose kind is not the key's,
// stops the compilation at the call of one of these (at run time they give -1, looked up as the
// harmless value of the kind).
inline int notAKeyOfTheTable() { return -1; }
inline int keyOfAnotherKind() { return -1; }

constexpr int indexOf(const char *text, MemberKind kind)
{
    for (int i = 0; i < kCount; ++i)
        if (sameText(kKeys[i].key, text))
            return kKeys[i].kind == kind ? i : keyOfAnotherKind();
    return notAKeyOfTheTable();
}
} // namespace themekeytable

template <MemberKind Kind>
class TypedThemeKey
{
public:
    constexpr explicit TypedThemeKey(const char *text) : m_index(themekeytable::indexOf(text, Kind)) {}
    // The key's place in themeKeys().
    constexpr int index() const { return m_index; }
    constexpr const char *text() const { return m_index < 0 ? "" : themekeytable::kKeys[m_index].key; }

private:
    int m_index;
};

using ColourKey = TypedThemeKey<MemberKind::Colour>;
using PixelsKey = TypedThemeKey<MemberKind::Pixels>;
using PictureKey = TypedThemeKey<MemberKind::Picture>;

// Shared elements
inline constexpr ColourKey kContainerBorderColor{"Container.BorderColor"};
inline constexpr PictureKey kFormBackgroundPicture{"Form.Background.Picture"};
inline constexpr ColourKey kTitleBorderColor{"Title.BorderColor"};
inline constexpr PixelsKey kTitleBackgroundLeft{"Title.Background.Left"};
inline constexpr PictureKey kTitleBackgroundPicture{"Title.Background.Picture"};
inline constexpr ColourKey kTitleFontColor{"Title.FontColor"};
// Toolbox
inline constexpr PictureKey kToolTitleBackgroundPicture{"ToolTitle.Background.Picture"};
inline constexpr ColourKey kToolTitleFontColor{"ToolTitle.FontColor"};
inline constexpr PictureKey kSignsMinusPicture{"Signs.Minus.Picture"};
inline constexpr PictureKey kSignsPlusPicture{"Signs.Plus.Picture"};
// Zoom bar
inline constexpr PictureKey kZoomNavBarBarPicture{"ZoomNavBar.Bar.Picture"};
inline constexpr PictureKey kZoomNavBarStackButtonPicture{"ZoomNavBar.StackButton.Picture"};
inline constexpr PictureKey kZoomNavBarSeparatorPicture{"ZoomNavBar.Separator.Picture"};
inline constexpr PictureKey kZoomNavBarReflectedSeparatorPicture{"ZoomNavBar.ReflectedSeparator.Picture"};
// Explorer bar
inline constexpr PictureKey kExplorerBarBackgroundPicture{"ExplorerBar.Background.Picture"};
inline constexpr ColourKey kExplorerBarBordercolor{"ExplorerBar.Bordercolor"};
inline constexpr PictureKey kExplorerBarNormalGroupBackgroundPicture{"ExplorerBar.NormalGroupBackground.Picture"};
inline constexpr PictureKey kExplorerBarNormalGroupCollapseHighlightPicture{"ExplorerBar.NormalGroupCollapseHighlight.Picture"};
inline constexpr PictureKey kExplorerBarNormalGroupCollapseNotHighlightPicture{"ExplorerBar.NormalGroupCollapseNotHighlight.Picture"};
inline constexpr PictureKey kExplorerBarNormalGroupExpandHighlightPicture{"ExplorerBar.NormalGroupExpandHighlight.Picture"};
inline constexpr PictureKey kExplorerBarNormalGroupExpandNotHighlightPicture{"ExplorerBar.NormalGroupExpandNotHighlight.Picture"};
inline constexpr ColourKey kExplorerBarNormalGroupHighlightForecolor{"ExplorerBar.NormalGroupHighlight.Forecolor"};
inline constexpr ColourKey kExplorerBarNormalGroupNotHighlightForecolor{"ExplorerBar.NormalGroupNotHighlight.Forecolor"};
inline constexpr PictureKey kExplorerBarSpecialGroupBackgroundPicture{"ExplorerBar.SpecialGroupBackground.Picture"};
inline constexpr PictureKey kExplorerBarSpecialGroupCollapseHighlightPicture{"ExplorerBar.SpecialGroupCollapseHighlight.Picture"};
inline constexpr PictureKey kExplorerBarSpecialGroupCollapseNotHighlightPicture{"ExplorerBar.SpecialGroupCollapseNotHighlight.Picture"};
inline constexpr PictureKey kExplorerBarSpecialGroupExpandHighlightPicture{"ExplorerBar.SpecialGroupExpandHighlight.Picture"};
inline constexpr PictureKey kExplorerBarSpecialGroupExpandNotHighlightPicture{"ExplorerBar.SpecialGroupExpandNotHighlight.Picture"};
inline constexpr ColourKey kExplorerBarSpecialGroupHighlightForecolor{"ExplorerBar.SpecialGroupHighlight.Forecolor"};
inline constexpr ColourKey kExplorerBarSpecialGroupNotHighlightForecolor{"ExplorerBar.SpecialGroupNotHighlight.Forecolor"};
// Navigation bar
inline constexpr ColourKey kCorvaneNavBarBorderColor{"CorvaneNavBar.BorderColor"};
inline constexpr PictureKey kPanelBackgroundPicture{"Panel.Background.Picture"};
inline constexpr PictureKey kPanelButtonFocusedSelectedPicture{"PanelButton.FocusedSelected.Picture"};
inline constexpr PictureKey kPanelButtonFocusedNotSelectedPicture{"PanelButton.FocusedNotSelected.Picture"};
inline constexpr PictureKey kPanelButtonNotFocusedSelectedPicture{"PanelButton.NotFocusedSelected.Picture"};
inline constexpr ColourKey kPanelButtonSelectedFontColor{"PanelButton.Selected.FontColor"};
inline constexpr ColourKey kPanelButtonNotSelectedFontColor{"PanelButton.NotSelected.FontColor"};
inline constexpr PictureKey kOverflowPanelBackgroundPicture{"OverflowPanel.Background.Picture"};
inline constexpr PictureKey kOverflowPanelMenuButtonPicture{"OverflowPanel.MenuButton.Picture"};
inline constexpr PictureKey kOverflowPanelButtonFocusedSelectedPicture{"OverflowPanelButton.FocusedSelected.Picture"};
inline constexpr PictureKey kOverflowPanelButtonFocusedNotSelectedPicture{"OverflowPanelButton.FocusedNotSelected.Picture"};
inline constexpr PictureKey kOverflowPanelButtonNotFocusedSelectedPicture{"OverflowPanelButton.NotFocusedSelected.Picture"};
inline constexpr PictureKey kSplitterBackgroundPicture{"Splitter.Background.Picture"};
inline constexpr PictureKey kSplitterGripperPicture{"Splitter.Gripper.Picture"};
inline constexpr PictureKey kShrinkButtonFocusedShrunkPicture{"ShrinkButton.FocusedShrunk.Picture"};
inline constexpr PictureKey kShrinkButtonFocusedNotShrunkPicture{"ShrinkButton.FocusedNotShrunk.Picture"};
inline constexpr PictureKey kShrinkButtonNotFocusedShrunkPicture{"ShrinkButton.NotFocusedShrunk.Picture"};
inline constexpr PictureKey kShrinkButtonNotFocusedNotShrunkPicture{"ShrinkButton.NotFocusedNotShrunk.Picture"};
inline constexpr ColourKey kPanelVerticalFocusedBackColor{"PanelVertical.Focused.BackColor"};
inline constexpr ColourKey kPanelVerticalNotFocusedBackColor{"PanelVertical.NotFocused.BackColor"};
inline constexpr ColourKey kPanelVerticalFontColor{"PanelVertical.FontColor"};

// Every constant once: checked below to hold every key of the table.
inline constexpr int kAllThemeKeyIndices[] = {
    kContainerBorderColor.index(), kFormBackgroundPicture.index(), kTitleBorderColor.index(),
    kTitleBackgroundLeft.index(), kTitleBackgroundPicture.index(), kTitleFontColor.index(),
    kToolTitleBackgroundPicture.index(), kToolTitleFontColor.index(), kSignsMinusPicture.index(),
    kSignsPlusPicture.index(), kZoomNavBarBarPicture.index(), kZoomNavBarStackButtonPicture.index(),
    kZoomNavBarSeparatorPicture.index(), kZoomNavBarReflectedSeparatorPicture.index(),
    kExplorerBarBackgroundPicture.index(), kExplorerBarBordercolor.index(),
    kExplorerBarNormalGroupBackgroundPicture.index(), kExplorerBarNormalGroupCollapseHighlightPicture.index(),
    kExplorerBarNormalGroupCollapseNotHighlightPicture.index(),
    kExplorerBarNormalGroupExpandHighlightPicture.index(),
    kExplorerBarNormalGroupExpandNotHighlightPicture.index(),
    kExplorerBarNormalGroupHighlightForecolor.index(), kExplorerBarNormalGroupNotHighlightForecolor.index(),
    kExplorerBarSpecialGroupBackgroundPicture.index(),
    kExplorerBarSpecialGroupCollapseHighlightPicture.index(),
    kExplorerBarSpecialGroupCollapseNotHighlightPicture.index(),
    kExplorerBarSpecialGroupExpandHighlightPicture.index(),
    kExplorerBarSpecialGroupExpandNotHighlightPicture.index(),
    kExplorerBarSpecialGroupHighlightForecolor.index(), kExplorerBarSpecialGroupNotHighlightForecolor.index(),
    kCorvaneNavBarBorderColor.index(), kPanelBackgroundPicture.index(),
    kPanelButtonFocusedSelectedPicture.index(), kPanelButtonFocusedNotSelectedPicture.index(),
    kPanelButtonNotFocusedSelectedPicture.index(), kPanelButtonSelectedFontColor.index(),
    kPanelButtonNotSelectedFontColor.index(), kOverflowPanelBackgroundPicture.index(),
    kOverflowPanelMenuButtonPicture.index(), kOverflowPanelButtonFocusedSelectedPicture.index(),
    kOverflowPanelButtonFocusedNotSelectedPicture.index(),
    kOverflowPanelButtonNotFocusedSelectedPicture.index(), kSplitterBackgroundPicture.index(),
    kSplitterGripperPicture.index(), kShrinkButtonFocusedShrunkPicture.index(),
    kShrinkButtonFocusedNotShrunkPicture.index(), kShrinkButtonNotFocusedShrunkPicture.index(),
    kShrinkButtonNotFocusedNotShrunkPicture.index(), kPanelVerticalFocusedBackColor.index(),
    kPanelVerticalNotFocusedBackColor.index(), kPanelVerticalFontColor.index(),
};

namespace themekeytable {
constexpr bool everyKeyHasOneConstant()
{
    constexpr int count = int(sizeof(kAllThemeKeyIndices) / sizeof(kAllThemeKeyIndices[0]));
    if (count != kCount)
        return false;
    bool seen[kCount] = {};
    for (int index : kAllThemeKeyIndices) {
        if (index < 0 || index >= kCount || seen[index])
            return false;
        seen[index] = true;
    }
    return true;
}
static_assert(everyKeyHasOneConstant(), "every key of the table needs one constant in kAllThemeKeyIndices");
} // namespace themekeytable

// Lookups through the main window's theme manager, cached per key until the active theme or the
// catalogue changes; the harmless value of the kind (0, no picture) when there is no manager or
// the theme lacks the member.
int themeColour(ColourKey key);
int themePixels(PixelsKey key);
QString themePicture(PictureKey key);

// The manager's side of the typed lookups (its cache by key index).
namespace ThemeMaker {
struct Recipe;
}

struct ThemeKeyLookup {
    static int number(ThemesManager &manager, int index);
    static QString picture(ThemesManager &manager, int index);
    // The themes a manager offers: the file's, then the System theme while it is offered (made
    // here when not made yet).
    static ThemeCatalogue offered(ThemesManager &manager);
    // As offered, making the System theme only when it is the active one: enough to reach the
    // active theme's record.
    static ThemeCatalogue activeThemes(ThemesManager &manager);
    // Wears a theme made from recipe (the theme editor's): it takes the System theme's place, its
    // number and its way into the pictures' folder, under the recipe's name, and is selected and
    // walked at once (ChangeTheme, the application's palette with it); the desktop's palette no
    // longer changes it. nullptr gives the System theme back to the desktop. False when nothing
    // can be worn: no themes file loaded, so the System theme has no number.
    static bool wearRecipe(ThemesManager &manager, const ThemeMaker::Recipe *recipe);
};

} // namespace corvane
