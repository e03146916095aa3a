/*
 * Sets up the surroundings of a theme test and puts them back afterwards. The constructor moves
 * the process into a temporary folder with its own cache and a fake operating system; the write
 * functions put a themes file there, which manager() then has read. The XML pieces build on each
 * other: themesXml() joins header and detail rows and document() wraps them. LogCapture is
 * separate: it swaps Qt's message handler and keeps what arrives in one list.
 */
#include "ThemeFixture.h"

#include "platform/HostWindow.h"
#include "platform/LibraryState_p.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemedControl.h"
#include "theme/ThemesManager.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QStandardPaths>

namespace corvane::test {

// The old folder and cache setting are read in the initialiser list, before the body changes them,
// so that the destructor can restore them.
ThemeFixture::ThemeFixture(Start start)
    : m_previousCwd(QDir::currentPath()), m_previousCache(qgetenv("XDG_CACHE_HOME")),
      m_hadCache(qEnvironmentVariableIsSet("XDG_CACHE_HOME"))
{
    if (m_dir.isValid())
        QDir::setCurrent(m_dir.path());
    if (m_cache.isValid())
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    SystemServices::setInstance(&m_services);
    if (start == WithCompleteThemes) {
        // The file has to be written before the manager is made, because the manager reads it from
        // the current folder.
        writeThemes(completeThemes());
        manager();
    }
}

QList<ThemeSpec> ThemeFixture::completeThemes()
{
    QList<ThemeSpec> themes;
    const QStringList names{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
                            QStringLiteral("Delta"), QStringLiteral("Epsilon"), QStringLiteral("Zeta")};
    for (int t = 0; t < names.size(); ++t) {
        ThemeSpec theme{names[t], {}};
        for (int i = 0; i < themeKeyCount(); ++i) {
            const ThemeKey &k = themeKeys()[i];
            const QString member = QString::fromLatin1(k.member);
            // Hues step by 7 per key and 50 per theme: key 10 of "Gamma" (t = 2) gets (70 + 100) %
            // 360 = 170. A plain number at the same place reads 1000 * 3 + 10 = 3010, so a value
            // tells both its theme and its key.
            if (k.kind == MemberKind::Picture)
                theme.members.append({member, png(QSize(8, 8), QColor::fromHsv((i * 7 + 50 * t) % 360, 200, 220))});
            else if (k.kind == MemberKind::Pixels)
                theme.members.append({member, 0});
            else
                theme.members.append({member, 1000 * (t + 1) + i});
        }
        themes.append(theme);
    }
    return themes;
}

QString ThemeFixture::picture(const char *key)
{
    const PictureKey typed(key);
    // A key missing from the table ends the test run here, so a misspelt name cannot pass as an
    // empty path.
    if (typed.index() < 0)
        qFatal("ThemeFixture::picture: %s is not a picture key of the table", key);
    return themePicture(typed);
}

QString ThemeFixture::privateTempFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/corvane-themes");
}

// Takes things down in order: the manager, the windows, the objects still waiting for deleteLater,
// then the library's state. The folder and the environment come last.
ThemeFixture::~ThemeFixture()
{
    removeManager();
    if (HostWindow *host = HostWindow::existing()) {
        const QList<QWidget *> windows = host->openWindows();
        for (QWidget *w : windows) {
            // A window inside an MDI subwindow goes with that subwindow, which owns it; deleting
            // only the inner widget would leave an empty frame behind.
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                delete sub;
            else
                delete w;
        }
    }
    // No event loop runs here to carry out pending deleteLater calls, so they are forced before
    // the state is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    libraryState().reset();
    QDir::setCurrent(m_previousCwd);
    // A variable that was not set before is removed, not set to an empty text, which is a
    // different state.
    if (m_hadCache)
        qputenv("XDG_CACHE_HOME", m_previousCache);
    else
        qunsetenv("XDG_CACHE_HOME");
}

QString ThemeFixture::writeThemes(const QList<ThemeSpec> &themes, const QString &fileName)
{
    return writeRaw(themesXml(themes), fileName);
}

QString ThemeFixture::writeRaw(const QByteArray &bytes, const QString &fileName)
{
    const QString target = QDir(m_dir.path()).absoluteFilePath(fileName);
    QFile f(target);
    // A short write counts as a failure too, so a test never goes on with half a file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(target));
    return target;
}

ThemesManager *ThemeFixture::manager() { return ThemesManager::ensure(); }

void ThemeFixture::removeManager()
{
    if (HostWindow *host = HostWindow::existing())
        host->removeNamedObject(QStringLiteral("ThemesManager"));
}

QByteArray ThemeFixture::document(const QByteArray &rows, const QByteArray &root)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<" + root + ">\n" + rows + "</" + root
        + ">\n";
}

// The text is escaped, so a theme name with an ampersand still gives well-formed XML; the
// element's name goes in as it stands.
static QByteArray field(const char *name, const QString &text)
{
    return QByteArray("<") + name + '>' + text.toHtmlEscaped().toUtf8() + "</" + name + '>';
}

QByteArray ThemeFixture::headerRow(const QString &id, const QString &name)
{
    return "  <ThemesHeader>" + field("ThemeID", id) + field("ThemeName", name) + "</ThemesHeader>\n";
}

QByteArray ThemeFixture::detailRow(const QString &id, const QString &member, const QVariant &value)
{
    QByteArray row = "  <ThemesDetails>" + field("ThemeID", id) + field("MemberName", member);
    // Only a QByteArray becomes a picture, in Base64 and with 0 as its value; other types are
    // written as text with an empty image.
    if (value.typeId() == QMetaType::QByteArray)
        row += "<MemberValue>0</MemberValue><MemberImage>" + value.toByteArray().toBase64() + "</MemberImage>";
    else
        row += field("MemberValue", value.toString()) + "<MemberImage></MemberImage>";
    return row + "</ThemesDetails>\n";
}

QByteArray ThemeFixture::themesXml(const QList<ThemeSpec> &themes)
{
    QByteArray rows;
    // IDs count from 1 and link the two kinds of rows: the second theme's header and all its
    // details carry "2". All headers come before the first detail.
    for (int i = 0; i < themes.size(); ++i)
        rows += headerRow(QString::number(i + 1), themes[i].name);
    for (int i = 0; i < themes.size(); ++i)
        for (const MemberSpec &m : themes[i].members)
            rows += detailRow(QString::number(i + 1), m.name, m.value);
    return document(rows);
}

static QByteArray encode(QSize size, QColor colour, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray ThemeFixture::png(QSize size, QColor colour) { return encode(size, colour, "PNG"); }
QByteArray ThemeFixture::bmp(QSize size, QColor colour) { return encode(size, colour, "BMP"); }

QByteArray ThemeFixture::readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, just like a file without content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---------------------------------------------------------------------------------------------

namespace {
// Qt's message handler is a plain function without a context pointer, so the list is shared by all
// captures. Constructing or destroying one empties it; use one at a time.
QList<LogCapture::Entry> &captured()
{
    static QList<LogCapture::Entry> list;
    return list;
}

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    captured().append({type, QString::fromLatin1(context.category ? context.category : "default"), text});
}
} // namespace

LogCapture::LogCapture() : m_previous(qInstallMessageHandler(captureMessage)) { captured().clear(); }

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    captured().clear();
}

QList<LogCapture::Entry> LogCapture::entries() const { return captured(); }

QStringList LogCapture::messages(const QString &category, const QString &containing) const
{
    QStringList result;
    // The category must match exactly; an empty search text lets every message of the category
    // through.
    for (const Entry &e : captured())
        if (e.category == category && (containing.isEmpty() || e.text.contains(containing)))
            result.append(e.text);
    return result;
}

void LogCapture::clear() { captured().clear(); }

} // namespace corvane::test
