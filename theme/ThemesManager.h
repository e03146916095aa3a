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

class CORVANE_EXPORT ThemesManager : public QObject
{
    Q_OBJECT
    // Selected theme, 0 (Automatic) to 6.
    Q_PROPERTY(int ThemeNumber READ ThemeNumber WRITE setThemeNumber NOTIFY themeNumberChanged)
    // Theme used by every lookup; never 0.
    Q_PROPERTY(int ActiveTheme READ ActiveTheme WRITE setActiveTheme NOTIFY activeThemeChanged)
    // "XP" when the system's version text contains "5.01"; computed at every read (the system's,
    // not the manager's: no signal).
    Q_PROPERTY(QString OSName READ OSName WRITE setOSName) // clazy:exclude=qproperty-without-notify
    Q_PROPERTY(QString Version READ Version CONSTANT)
    // Folder the theme pictures are extracted into; fixed at creation.
    Q_PROPERTY(QString TempFolder READ TempFolder CONSTANT)
    // All themes of the themes file (null until a file has been loaded).
    Q_PROPERTY(corvane::ThemeCatalogue Themes READ Themes NOTIFY themesChanged)
    Q_PROPERTY(bool HasThemes READ HasThemes NOTIFY hasThemesChanged)
    // Path of the themes file; empty means "Themes.xml". Used by the next LoadThemes().
    Q_PROPERTY(QString ThemesXMLFile READ ThemesXMLFile WRITE setThemesXMLFile NOTIFY themesXMLFileChanged)
    // Whether OSThemeChanged is subscribed to the system's theme-changed notification.
    Q_PROPERTY(bool IsThemeChangedBound READ IsThemeChangedBound WRITE setIsThemeChangedBound NOTIFY isThemeChangedBoundChanged)
    // Bytes the decoded and scaled pictures may take before those nothing shows are dropped, least
    // recently used first (64 MiB at the start). One budget for the process; 0 or less is refused
    // with a warning, keeping the budget before.
    Q_PROPERTY(qint64 PictureCacheLimit READ PictureCacheLimit WRITE setPictureCacheLimit NOTIFY pictureCacheLimitChanged)
    // Whether the application's palette (QApplication::setPalette) follows the active theme, so that
    // the ordinary widgets (tables, line edits, menus, tool tips, dialogs) wear it too; set at the
    // end of every theme change. Turned off, and when the manager goes, the palette found before is
    // given back. On at the start.
    Q_PROPERTY(bool ApplicationPalette READ ApplicationPalette WRITE setApplicationPalette NOTIFY applicationPaletteChanged)
    // Whether Themes offers, after the themes of the file, the "System" theme: made at run time
    // from the desktop's palette (its window colour decides light or dark, its highlight is the
    // accent) and made anew when the desktop's palette changes. Its number is the file's theme
    // count + 1. Turned off while it is selected, ThemeNumber falls back as for any number past
    // the end. On at the start.
    Q_PROPERTY(bool SystemTheme READ SystemTheme WRITE setSystemTheme NOTIFY systemThemeChanged)

public:
    // Creation: adds the main window's "ThemesPanel" slot and touches no file. TempFolder is chosen
    // (under the current folder at creation) when first needed, and the themes file is loaded by the
    // first use that needs the themes (ensure(), a lookup, ThemeNumber, Themes, HasThemes, a
    // re-theming, LoadThemes), once, as at creation: no signal comes of that first load.
    explicit ThemesManager(QObject *parent = nullptr);
    // Teardown: empties "ThemesPanel", drops the subscription, drops the cached pictures.
    ~ThemesManager() override;

    // The main window's theme manager, or nullptr.
    static ThemesManager *current();
    // The main window's theme manager, created first if there is none, its themes loaded.
    static ThemesManager *ensure();

    int ThemeNumber() const;
    void setThemeNumber(int value);
    int ActiveTheme() const;
    void setActiveTheme(int value);
    QString OSName() const;
    void setOSName(const QString &ignored);
    QString Version() const { return QStringLiteral(CORVANE_VERSION_STRING); }
    QString TempFolder() const;
    ThemeCatalogue Themes() const;
    bool HasThemes() const;
    QString ThemesXMLFile() const;
    void setThemesXMLFile(const QString &path);
    bool IsThemeChangedBound() const;
    void setIsThemeChangedBound(bool bound);
    qint64 PictureCacheLimit() const;
    void setPictureCacheLimit(qint64 bytes);
    bool ApplicationPalette() const;
    void setApplicationPalette(bool follow);
    bool SystemTheme() const;
    void setSystemTheme(bool offered);

    // The member of the active theme under a dotted key (number, or picture path). A missing
    // catalogue, theme or member gives the harmless value of the key's kind, reported once.
    Q_INVOKABLE QVariant GetMember(const QString &key);
    // GetMember for keys written as C strings (an application's own themed controls): the value as
    // a number (colours, pixels) or as text (pictures), cached by the key's address.
    int memberNumber(const char *key);
    QString memberPicture(const char *key);
    Q_INVOKABLE void LoadThemes();
    // Re-themes every open window with the current ActiveTheme.
    Q_INVOKABLE void ChangeTheme();
    // Re-themes one object and everything below it, parents first.
    Q_INVOKABLE void LoopThroughControls(QObject *object);
    // The theme-changed handler; its arguments are ignored.
    Q_INVOKABLE void OSThemeChanged(int window, int message, int wParam, int lParam);
    // Opens the theme chooser; an empty class name means "ThemesPanel".
    Q_INVOKABLE void ShowPanel(const QString &className = QString(), const QString &libraryName = QString());

    // Theme names are made safe for file names; ordinary names come through unchanged.
    static QString pathSafeName(const QString &themeName);
    static bool isIdentifier(const QString &name);

Q_SIGNALS:
    // Every open window wears activeTheme now (the end of ChangeTheme).
    void themeChanged(int activeTheme);

    void themeNumberChanged(int value);
    void activeThemeChanged(int value);
    // A catalogue other than the one before was loaded.
    void themesChanged(const corvane::ThemeCatalogue &themes);
    void hasThemesChanged(bool hasThemes);
    void themesXMLFileChanged(const QString &path);
    void isThemeChangedBoundChanged(bool bound);
    // The budget is the process's: every manager's property reads it, the one set through sends.
    void pictureCacheLimitChanged(qint64 bytes);
    void applicationPaletteChanged(bool follow);
    void systemThemeChanged(bool offered);

private:
    void ensureLoaded() const;
    void load(const QString &fileName, bool announce);
    void catalogueLoaded(ThemeCatalogue &&catalogue, bool announce);
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    void walk(QObject *object);
    void callChangeTheme(QObject *object);
    // A top-level window holding a themed control that is not one of the main window's.
    friend class ThemedControl;
    // The library's controls look up by typed key (theme/ThemeKeyIds_p.h), cached by the key's
    // place in the table.
    friend struct ThemeKeyLookup;
    void noteWindow(QWidget *window);
    QList<QWidget *> themedWindows() const;

    std::unique_ptr<Private> d;
};

} // namespace corvane
