#pragma once
// A scratch world for theme tests: a temporary current folder, a temporary cache folder (for the
// pictures when "Temp" cannot be used), a fake operating system and a themes file written from a
// compact description. The theme manager and the windows a test opened
// are gone when the fixture is, so every test starts from a fresh main window state.

#include "platform/SystemServices_p.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QLoggingCategory>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace corvane {
class ThemesManager;
}

namespace corvane::test {

// One member: a whole number goes to MemberValue, a QByteArray (picture bytes) to MemberImage.
struct MemberSpec {
    QString name;
    QVariant value;
};

struct ThemeSpec {
    QString name;
    QList<MemberSpec> members;
};

class ThemeFixture
{
public:
    enum Start {
        Empty,             // no themes file
        WithCompleteThemes // completeThemes() written and the theme manager made
    };
    explicit ThemeFixture(Start start = Empty);
    ~ThemeFixture();
    ThemeFixture(const ThemeFixture &) = delete;
    ThemeFixture &operator=(const ThemeFixture &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString folder() const { return m_dir.path(); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    FakeSystemServices &services() { return m_services; }
    // Where the theme manager puts the pictures when "Temp" is refused.
    static QString privateTempFolder();

    // Writes the themes (ThemeID = position) in the dataset layout; returns the file's path.
    QString writeThemes(const QList<ThemeSpec> &themes, const QString &fileName = QStringLiteral("Themes.xml"));
    // Writes bytes as they stand, for broken files.
    QString writeRaw(const QByteArray &bytes, const QString &fileName = QStringLiteral("Themes.xml"));

    // The main window's theme manager, created on demand (it reads the current folder's Themes.xml).
    ThemesManager *manager();
    void removeManager();

    // Six themes, "Alpha" to "Zeta", each with every member of the key table; every picture is a
    // distinct one-colour PNG, so a test can tell which member a control shows.
    static QList<ThemeSpec> completeThemes();
    // The picture path the active theme gives a member, as controls receive it.
    static QString picture(const char *key);

    // Pieces of a themes file, for files the compact description cannot express.
    static QByteArray document(const QByteArray &rows, const QByteArray &root = "ThemesData");
    static QByteArray headerRow(const QString &id, const QString &name);
    static QByteArray detailRow(const QString &id, const QString &member, const QVariant &value);
    static QByteArray themesXml(const QList<ThemeSpec> &themes);

    // Small pictures: a PNG of one colour, a BMP of one colour.
    static QByteArray png(QSize size = QSize(4, 2), QColor colour = Qt::blue);
    static QByteArray bmp(QSize size = QSize(4, 2), QColor colour = Qt::red);

    static QByteArray readFile(const QString &path);

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_cache;
    QString m_previousCwd;
    QByteArray m_previousCache;
    bool m_hadCache = false;
    FakeSystemServices m_services;
};

inline QByteArray png(QSize size = QSize(4, 2), QColor colour = Qt::blue) { return ThemeFixture::png(size, colour); }
inline QByteArray bmp(QSize size = QSize(4, 2), QColor colour = Qt::red) { return ThemeFixture::bmp(size, colour); }

// Records what is logged while it lives (and keeps it from the test output).
class LogCapture
{
public:
    struct Entry {
        QtMsgType type;
        QString category;
        QString text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QList<Entry> entries() const;
    // Messages of one category (optionally only those containing a text).
    QStringList messages(const QString &category, const QString &containing = {}) const;
    void clear();

private:
    QtMessageHandler m_previous;
};

} // namespace corvane::test
