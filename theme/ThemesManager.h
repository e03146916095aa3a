#pragma once
// The application-wide store of themes. It lives in the main window under the name
// "ThemesManager"; controls reach it through current() and keep no reference to it. current()
// remembers the answer until the main window's named objects change, and the controls' lookups
// (typed keys, and memberNumber, memberPicture for C strings) remember each key's value until the
// active theme or the catalogue changes, so that a lookup costs no more than a hash lookup does.
//
// Setters with behaviour (ThemeNumber, IsThemeChangedBound) run their whole work on every
// assignment, also of the value already held; the properties' signals (lower-camel name +
// "Changed", with the new value) come only when a value changes. themeChanged comes after every
// re-theming of the open windows.
//
// Theme numbers count from 1, in the order of the themes file (Themes().theme(n)); ThemeNumber 0
// is "Automatic".

#include "corvane_export.h"
#include "corvane_version.h"
#include "ThemeCatalogue.h"
#include "ThemeKeys.h"

#include <QObject>

#include <memory>

namespace corvane {

/// The application-wide store of themes. It lives in the main window under the name
/// "ThemesManager"; controls reach it through current() and keep no reference to it. Lookups
/// (memberNumber(), memberPicture()) remember each key's value until the active theme or the
/// catalogue changes, so a lookup costs about what a hash lookup does.
///
/// Setters with behaviour (ThemeNumber, IsThemeChangedBound) do their whole work on every
/// assignment, also of the value already held; the change signals come only when a value changes.
/// themeChanged() comes after every re-theming of the open windows.
///
/// Theme numbers count from 1, in the order of the themes file (Themes().theme(n)); ThemeNumber 0
/// is "Automatic".
class CORVANE_EXPORT ThemesManager : public QObject
{
    Q_OBJECT
    /// Selected theme: 0 (Automatic), a theme of the file (1 to 6 with the shipped file), or the
    /// System theme after them (SystemTheme).
    /// Another value selects theme 5. Assigning it sets ActiveTheme and re-themes every open window.
    Q_PROPERTY(int ThemeNumber READ ThemeNumber WRITE setThemeNumber NOTIFY themeNumberChanged)
    /// Theme used by every lookup; never 0.
    Q_PROPERTY(int ActiveTheme READ ActiveTheme WRITE setActiveTheme NOTIFY activeThemeChanged)
    /// "XP" when the system's version text contains "5.01"; computed at every read (the system's,
    /// not the manager's: no signal).
    /// Writing it changes nothing.
    Q_PROPERTY(QString OSName READ OSName WRITE setOSName) // clazy:exclude=qproperty-without-notify
    /// The library's version, "major.minor.patch".
    Q_PROPERTY(QString Version READ Version CONSTANT)
    /// Folder the theme pictures are extracted into; fixed at creation.
    Q_PROPERTY(QString TempFolder READ TempFolder CONSTANT)
    /// All themes of the themes file (null until a file has been loaded).
    Q_PROPERTY(corvane::ThemeCatalogue Themes READ Themes NOTIFY themesChanged)
    /// Whether a themes file has been loaded (Themes holds its catalogue).
    Q_PROPERTY(bool HasThemes READ HasThemes NOTIFY hasThemesChanged)
    /// Path of the themes file; empty means "Themes.xml". Used by the next LoadThemes().
    Q_PROPERTY(QString ThemesXMLFile READ ThemesXMLFile WRITE setThemesXMLFile NOTIFY themesXMLFileChanged)
    /// Whether OSThemeChanged is subscribed to the system's theme-changed notification.
    Q_PROPERTY(bool IsThemeChangedBound READ IsThemeChangedBound WRITE setIsThemeChangedBound NOTIFY isThemeChangedBoundChanged)
    /// Bytes the decoded and scaled pictures may take before those nothing shows are dropped, least
    /// recently used first (64 MiB at the start). One budget for the process; 0 or less is refused
    /// with a warning, keeping the budget before.
    Q_PROPERTY(qint64 PictureCacheLimit READ PictureCacheLimit WRITE setPictureCacheLimit NOTIFY pictureCacheLimitChanged)
    /// Whether the application's palette (QApplication::setPalette) follows the active theme, so that
    /// the ordinary widgets (tables, line edits, menus, tool tips, dialogs) wear it too; set at the
    /// end of every theme change. Turned off, and when the manager goes, the palette found before is
    /// given back. On at the start.
    Q_PROPERTY(bool ApplicationPalette READ ApplicationPalette WRITE setApplicationPalette NOTIFY applicationPaletteChanged)
    /// Whether the manager offers, after the themes of the file, the "System" theme: made at run
    /// time from the desktop's palette (its window colour decides light or dark, its highlight is
    /// the accent) and made anew when the desktop's palette changes. Its number is the file's theme
    /// count + 1; Themes lists the file's themes alone. Turned off while it is selected,
    /// ThemeNumber falls back as for any number past the end. On at the start.
    Q_PROPERTY(bool SystemTheme READ SystemTheme WRITE setSystemTheme NOTIFY systemThemeChanged)

public:
    /// Creation: adds the main window's "ThemesPanel" slot and touches no file. TempFolder is chosen
    /// (under the current folder at creation) when first needed, and the themes file is loaded by the
    /// first use that needs the themes (ensure(), a lookup, ThemeNumber, Themes, HasThemes, a
    /// re-theming, LoadThemes), once, as at creation: no signal comes of that first load.
    explicit ThemesManager(QObject *parent = nullptr);
    /// Teardown: empties "ThemesPanel", drops the subscription, drops the cached pictures.
    ~ThemesManager() override;

    /// The main window's theme manager, or nullptr.
    static ThemesManager *current();
    /// The main window's theme manager, created first if there is none, its themes loaded.
    static ThemesManager *ensure();

    /// Returns the ThemeNumber property.
    int ThemeNumber() const;
    /// Sets the ThemeNumber property (0 to 6, or to the count of a file of more themes, or the System
    /// theme's number; another value selects 5) and re-themes every open window.
    void setThemeNumber(int value);
    /// Returns the ActiveTheme property.
    int ActiveTheme() const;
    /// Sets the ActiveTheme property; the open windows are re-themed by the next ChangeTheme().
    void setActiveTheme(int value);
    /// Returns the OSName property.
    QString OSName() const;
    /// Does nothing: OSName comes from the system.
    void setOSName(const QString &ignored);
    /// Returns the Version property.
    QString Version() const { return QStringLiteral(CORVANE_VERSION_STRING); }
    /// Returns the TempFolder property.
    QString TempFolder() const;
    /// Returns the Themes property.
    ThemeCatalogue Themes() const;
    /// Returns the HasThemes property.
    bool HasThemes() const;
    /// Returns the ThemesXMLFile property.
    QString ThemesXMLFile() const;
    /// Sets the ThemesXMLFile property.
    void setThemesXMLFile(const QString &path);
    /// Returns the IsThemeChangedBound property.
    bool IsThemeChangedBound() const;
    /// Sets the IsThemeChangedBound property.
    void setIsThemeChangedBound(bool bound);
    /// Returns the PictureCacheLimit property.
    qint64 PictureCacheLimit() const;
    /// Sets the PictureCacheLimit property.
    void setPictureCacheLimit(qint64 bytes);
    /// Returns the ApplicationPalette property.
    bool ApplicationPalette() const;
    /// Sets the ApplicationPalette property; the palette follows (or is given back) at once.
    void setApplicationPalette(bool follow);
    /// Returns the SystemTheme property.
    bool SystemTheme() const;
    /// Sets the SystemTheme property; turned off while the System theme is selected, the selection
    /// falls back as for a theme number past the file's themes.
    void setSystemTheme(bool offered);

    /// The member of the active theme under a dotted key (number, or picture path). A missing
    /// catalogue, theme or member gives the harmless value of the key's kind, reported once.
    Q_INVOKABLE QVariant GetMember(const QString &key);
    /// GetMember for keys written as C strings (an application's own themed controls): the value as
    /// a number (colours, pixels) or as text (pictures), cached by the key's address.
    /// This one is for a colour or pixels key.
    int memberNumber(const char *key);
    /// GetMember() for a picture key: the picture file's path, empty for none.
    QString memberPicture(const char *key);
    /// Loads ThemesXMLFile again (Themes.xml when empty), replacing the catalogue when the file reads;
    /// problems are reported as warnings.
    Q_INVOKABLE void LoadThemes();
    /// Re-themes every open window with the current ActiveTheme.
    Q_INVOKABLE void ChangeTheme();
    /// Re-themes one object and everything below it, parents first.
    Q_INVOKABLE void LoopThroughControls(QObject *object);
    /// The theme-changed handler; its arguments are ignored.
    Q_INVOKABLE void OSThemeChanged(int window, int message, int wParam, int lParam);
    /// Opens the theme chooser; an empty class name means "ThemesPanel".
    Q_INVOKABLE void ShowPanel(const QString &className = QString(), const QString &libraryName = QString());

    /// Theme names are made safe for file names; ordinary names come through unchanged.
    static QString pathSafeName(const QString &themeName);
    /// Whether name is a plain identifier: 1 to 128 ASCII letters, digits and underscores, not starting
    /// with a digit.
    static bool isIdentifier(const QString &name);

Q_SIGNALS:
    /// Every open window wears activeTheme now (the end of ChangeTheme).
    void themeChanged(int activeTheme);

    /// Sent when ThemeNumber changes, with the new value.
    void themeNumberChanged(int value);
    /// Sent when ActiveTheme changes, with the new value.
    void activeThemeChanged(int value);
    /// A catalogue other than the one before was loaded.
    /// Sent with the new catalogue (Themes).
    void themesChanged(const corvane::ThemeCatalogue &themes);
    /// Sent when HasThemes changes, with the new value.
    void hasThemesChanged(bool hasThemes);
    /// Sent when ThemesXMLFile changes, with the new value.
    void themesXMLFileChanged(const QString &path);
    /// Sent when IsThemeChangedBound changes, with the new value.
    void isThemeChangedBoundChanged(bool bound);
    /// The budget is the process's: every manager's property reads it, the one set through sends.
    void pictureCacheLimitChanged(qint64 bytes);
    /// Sent when ApplicationPalette changes, with the new value.
    void applicationPaletteChanged(bool follow);
    /// Sent when SystemTheme changes, with the new value.
    void systemThemeChanged(bool offered);

private:
    void ensureLoaded() const;
    void load(const QString &fileName, bool announce);
    void catalogueLoaded(ThemeCatalogue &&catalogue, bool announce);
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    void walk(QObject *object);
    void callChangeTheme(QObject *object);
    /// A top-level window holding a themed control that is not one of the main window's.
    friend class ThemedControl;
    // The library's controls look up by typed key (theme/ThemeKeyIds_p.h), cached by the key's
    // place in the table.
    friend struct ThemeKeyLookup;
    void noteWindow(QWidget *window);
    QList<QWidget *> themedWindows() const;

    std::unique_ptr<Private> d;
};

} // namespace corvane
