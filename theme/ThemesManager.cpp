#include "ThemesManager.h"

#include "ThemePalette_p.h"
#include "ThemedControl.h"
#include "ThemesFile_p.h"
#include "ThemesFileLocation_p.h"
#include "ThemesIndex_p.h"
#include "platform/Container.h"
#include "platform/HostWindow.h"
#include "platform/Logging_p.h"
#include "platform/PageFrame.h"
#include "platform/PictureCache_p.h"
#include "platform/SafeFile_p.h"
#include "platform/SystemServices_p.h"
#include "platform/UpdateBatch_p.h"

#include <QCryptographicHash>
#include <QSet>
#include <QHash>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <limits>
#include <typeinfo>

namespace corvane {

namespace {
constexpr QLatin1String kManagerName("ThemesManager");
constexpr QLatin1String kPanelSlot("ThemesPanel");
constexpr QLatin1String kHandlerName("OSThemeChanged");

// The folder for the pictures when "Temp" is refused: the user's own, in the application's cache.
// The application's (not the cache shared by all applications): pictures already there are reused
// by name and the index is keyed by one themes file, so two applications whose themes files name
// their themes alike would otherwise show each other's pictures and rewrite each other's index.
QString privateTempFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QLatin1String("/corvane-themes");
}

// "Temp" under the current folder, made if missing, when it is a folder of the user's that no one
// else may write: a link would send every picture wherever it points, and in a folder others may
// write they could swap a picture after it was checked. Otherwise a private folder of the user's
// (mode 0700, made if missing, held to the same rules). Empty when neither can be used: the themes
// then load without their pictures, which is better than a folder others share.
QString chooseTempFolder()
{
    QString folder = QDir::currentPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    folder += QLatin1String("Temp");
    QString why;
    SafeFile::Folder temp = SafeFile::Folder::make(folder, 0755, &why);
    if (temp.isOpen())
        return folder;
    const QString fallback = privateTempFolder();
    QString fallbackWhy = QStringLiteral("no cache folder is known");
    const bool usable = !fallback.isEmpty() && SafeFile::Folder::make(fallback, 0700, &fallbackWhy).isOpen();
    // A "Temp" that simply cannot be made is no news; one refused for safety is.
    if (temp.status() != SafeFile::Folder::Status::Unavailable) {
        if (usable)
            qCWarning(lcTheme, "%s is not used for the theme pictures: %s; they go to %s", qPrintable(folder),
                      qPrintable(why), qPrintable(fallback));
        else
            qCWarning(lcTheme, "%s is not used for the theme pictures: %s", qPrintable(folder), qPrintable(why));
    }
    if (usable)
        return fallback;
    qCWarning(lcTheme, "no folder for the theme pictures: %s is not used: %s; the themes load without their pictures",
              qPrintable(fallback.isEmpty() ? QStringLiteral("the cache folder") : fallback), qPrintable(fallbackWhy));
    return QString();
}

} // namespace

struct ThemesManager::Private {
    // A key as a control passes it, with its normalised name and its value in the active theme.
    struct CachedMember {
        QByteArray text;
        QString name;
        quint64 generation = 0; // the value is current while it equals generation
        int number = 0;
        QString picture;
    };
    CachedMember &cachedMember(const char *key);
    QVariant member(const QString &name); // by normalised name

    int themeNumber = 5;
    int activeTheme = 5;
    QString tempFolder;
    ThemeCatalogue themes;
    bool hasThemes = false;
    QString themesXmlFile;
    bool bound = false;
    QHash<QString, QString> normalised;
    QSet<QString> reported;
    // Changes with ActiveTheme and with every catalogue loaded.
    quint64 generation = 1;
    // Keys by address. An address can come back with other text (a freed buffer), so the text is
    // compared at every use.
    QHash<const char *, qsizetype> byAddress;
    QList<CachedMember> cached;
    // Top-level windows outside the main window that hold themed controls, in the order their
    // first themed control started up.
    QList<QPointer<QWidget>> windows;
    bool applicationPalette = true;
};

ThemesManager::ThemesManager(QObject *parent) : QObject(parent), d(new Private)
{
    setObjectName(kManagerName);
    d->tempFolder = chooseTempFolder();
    PictureCache::confineFolder(d->tempFolder); // others may write there: no link is followed
    HostWindow::instance()->addSlot(kPanelSlot);
    LoadThemes();
}

ThemesManager::~ThemesManager()
{
    if (HostWindow *host = HostWindow::existing())
        host->emptySlot(kPanelSlot);
    setIsThemeChangedBound(false);
    PictureCache::clear();
}

namespace {
// The manager that the main window holds under kManagerName, as found under one generation of
// the main window's named objects. The pointer follows the manager's destruction by itself.
struct CurrentManager
{
    quint64 generation = ~quint64(0);
    QPointer<ThemesManager> manager;
};
CurrentManager &currentManager()
{
    static CurrentManager current;
    return current;
}

// Bounds the keys remembered by address, for callers that pass ever new buffers.
constexpr qsizetype kMaxCachedKeys = 1024;
} // namespace

int ThemesManager::ThemeNumber() const { return d->themeNumber; }
int ThemesManager::ActiveTheme() const { return d->activeTheme; }
QString ThemesManager::TempFolder() const { return d->tempFolder; }
ThemeCatalogue ThemesManager::Themes() const { return d->themes; }
bool ThemesManager::HasThemes() const { return d->hasThemes; }
QString ThemesManager::ThemesXMLFile() const { return d->themesXmlFile; }
void ThemesManager::setThemesXMLFile(const QString &path)
{
    if (path == d->themesXmlFile)
        return;
    d->themesXmlFile = path;
    Q_EMIT themesXMLFileChanged(path);
}
bool ThemesManager::IsThemeChangedBound() const { return d->bound; }
int ThemesManager::memberNumber(const char *key) { return d->cachedMember(key).number; }
QString ThemesManager::memberPicture(const char *key) { return d->cachedMember(key).picture; }

ThemesManager *ThemesManager::current()
{
    const quint64 generation = HostWindow::namedObjectsGeneration();
    CurrentManager &current = currentManager();
    if (current.generation != generation) {
        HostWindow *host = HostWindow::existing();
        current.manager = host ? qobject_cast<ThemesManager *>(host->namedObject(kManagerName)) : nullptr;
        current.generation = generation;
    }
    return current.manager.data();
}

ThemesManager *ThemesManager::ensure()
{
    HostWindow *host = HostWindow::instance();
    if (auto *manager = qobject_cast<ThemesManager *>(host->namedObject(kManagerName)))
        return manager;
    auto *manager = new ThemesManager;
    host->addNamedObject(kManagerName, manager);
    return manager;
}

QString ThemesManager::OSName() const
{
    return SystemServices::instance()->osVersionText().contains(QLatin1String("5.01")) ? QStringLiteral("XP")
                                                                                        : QString();
}

void ThemesManager::setOSName(const QString &) {}

void ThemesManager::setThemeNumber(int value)
{
    const int n = value >= 0 && value <= 6 ? value : 5;
    const bool changed = n != d->themeNumber;
    d->themeNumber = n;
    int effective = n;
    const bool xp = OSName() == QLatin1String("XP");
    if (n == 0) {
        effective = 5;
        if (xp) {
            switch (SystemServices::instance()->activeCaptionColor()) {
            case 14898176: effective = 1; break; // blue
            case 6922635: effective = 2; break;  // olive
            case 12632256: effective = 3; break; // silver
            default: break;
            }
        }
    }
    setIsThemeChangedBound(n == 0 && xp);
    setActiveTheme(effective);
    const QPointer<ThemesManager> self(this);
    ChangeTheme();
    if (self && changed)
        Q_EMIT themeNumberChanged(n);
}

void ThemesManager::setActiveTheme(int value)
{
    const bool changed = value != d->activeTheme;
    d->activeTheme = value;
    ++d->generation;
    if (changed)
        Q_EMIT activeThemeChanged(value);
}

void ThemesManager::setIsThemeChangedBound(bool bound)
{
    SystemServices *services = SystemServices::instance();
    const auto subscriptions = services->subscriptions();
    const bool handlerPresent = std::any_of(subscriptions.begin(), subscriptions.end(), [](const auto &s) {
        return s.handler.compare(kHandlerName, Qt::CaseInsensitive) == 0;
    });
    if (!bound && handlerPresent)
        services->unsubscribe(SystemServices::ThemeChangedMessage);
    else if (bound && !handlerPresent)
        services->subscribe(SystemServices::ThemeChangedMessage, this, kHandlerName);
    const bool changed = bound != d->bound;
    d->bound = bound;
    if (changed)
        Q_EMIT isThemeChangedBoundChanged(bound);
}

void ThemesManager::OSThemeChanged(int, int, int, int) { setThemeNumber(0); }

QVariant ThemesManager::GetMember(const QString &key)
{
    const auto it = d->normalised.constFind(key);
    if (it != d->normalised.constEnd())
        return d->member(*it);
    return d->member(*d->normalised.insert(key, normaliseThemeKey(key)));
}

ThemesManager::Private::CachedMember &ThemesManager::Private::cachedMember(const char *key)
{
    if (!key)
        key = "";
    auto it = byAddress.constFind(key);
    qsizetype index;
    if (it != byAddress.constEnd() && qstrcmp(cached[*it].text.constData(), key) == 0) {
        index = *it;
    } else {
        if (it != byAddress.constEnd()) {
            index = *it; // the address came back with other text
        } else {
            if (cached.size() >= kMaxCachedKeys) {
                byAddress.clear();
                cached.clear();
            }
            index = cached.size();
            cached.append(CachedMember());
            byAddress.insert(key, index);
        }
        CachedMember &fresh = cached[index];
        fresh.text = QByteArray(key);
        fresh.name = normaliseThemeKey(QString::fromLatin1(key));
        fresh.generation = 0;
    }
    CachedMember &m = cached[index];
    if (m.generation != generation) {
        const QVariant value = member(m.name);
        m.number = value.toInt();
        m.picture = value.toString();
        m.generation = generation;
    }
    return m;
}

QVariant ThemesManager::Private::member(const QString &name)
{
    if (const ThemeRecord *theme = themes.theme(activeTheme)) {
        const auto found = theme->members.constFind(name);
        if (found != theme->members.constEnd())
            return *found;
    }
    const MemberKind kind = memberKind(name);
    // Reported once: per missing catalogue, per missing theme, per missing member of a theme.
    QString reportKey;
    if (!hasThemes)
        reportKey = QStringLiteral("*");
    else if (!themes.theme(activeTheme))
        reportKey = QString::number(activeTheme);
    else
        reportKey = QString::number(activeTheme) + QLatin1Char(':') + name;
    if (!reported.contains(reportKey)) {
        reported.insert(reportKey);
        if (!hasThemes)
            qCWarning(lcTheme, "no themes loaded: every lookup gives black, 0 pixels or no picture (first: %s)",
                      qPrintable(name));
        else if (!themes.theme(activeTheme))
            qCWarning(lcTheme,
                      "theme %d does not exist (%d themes loaded): every lookup gives black, 0 pixels or no picture "
                      "(first: %s)",
                      activeTheme, themes.count(), qPrintable(name));
        else
            qCWarning(lcTheme, "theme %d (%s) has no member %s: no %s", activeTheme,
                      qPrintable(themes.theme(activeTheme)->name), qPrintable(name), memberKindName(kind));
    }
    return harmlessValue(kind);
}

QString ThemesManager::pathSafeName(const QString &themeName)
{
    QString safe;
    safe.reserve(themeName.size());
    for (const QChar ch : themeName) {
        const ushort u = ch.unicode();
        const bool unsafe = u < 0x20 || u == 0x7F || ch == QLatin1Char('/') || ch == QLatin1Char('\\')
            || ch == QLatin1Char(':') || ch == QLatin1Char('*') || ch == QLatin1Char('?') || ch == QLatin1Char('"')
            || ch == QLatin1Char('<') || ch == QLatin1Char('>') || ch == QLatin1Char('|') || ch.isNonCharacter()
            || ch.category() == QChar::Other_Format;
        safe += unsafe ? QLatin1Char('_') : ch;
    }
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe = QString(qMax<qsizetype>(1, safe.size()), QLatin1Char('_'));
    // File names are bounded in bytes; theme names of ordinary length stay whole. The cut is the
    // longest start whose UTF-8 form fits, found in one pass: a surrogate pair takes 4 bytes, a
    // lone surrogate the one byte of its replacement, and a pair is never split.
    constexpr qsizetype kMaxNameBytes = 96;
    qsizetype bytes = 0;
    qsizetype cut = 0;
    while (cut < safe.size()) {
        const char16_t u = safe.at(cut).unicode();
        const bool pair = QChar::isHighSurrogate(u) && cut + 1 < safe.size() && safe.at(cut + 1).isLowSurrogate();
        const int width = pair ? 4 : u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 1 : 3;
        if (bytes + width > kMaxNameBytes) {
            if (pair && bytes < kMaxNameBytes)
                ++cut; // its high half alone would fit as one byte; the chop below removes it
            break;
        }
        bytes += width;
        cut += pair ? 2 : 1;
    }
    safe.truncate(cut);
    if (safe.size() && safe.at(safe.size() - 1).isHighSurrogate())
        safe.chop(1);
    if (safe == themeName)
        return safe;
    // A changed name carries a digest of the original, so that two names that clean up alike
    // ("a/b" and "a_b") do not share picture files.
    const QByteArray digest = QCryptographicHash::hash(themeName.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return safe + QLatin1Char('~') + QString::fromLatin1(digest);
}

bool ThemesManager::isIdentifier(const QString &name)
{
    if (name.isEmpty() || name.size() > 128 || name.at(0).isDigit())
        return false;
    for (const QChar ch : name)
        if (!(ch == QLatin1Char('_') || (ch.unicode() < 128 && ch.isLetterOrNumber())))
            return false;
    return true;
}

void ThemesManager::LoadThemes()
{
    const QString fileName = d->themesXmlFile.isEmpty() ? QStringLiteral("Themes.xml") : d->themesXmlFile;
    QStringList tried;
    const QString path = locateThemesFile(fileName, &tried);
    if (path.isEmpty()) {
        qCWarning(lcTheme, "no themes file %s: looked at %s", qPrintable(fileName),
                  qPrintable(tried.join(QLatin1String(", "))));
        return;
    }
    // Looked at before the file is read, so that a change during the read shows as another key.
    const std::optional<ThemesIndex::Key> key = ThemesIndex::keyOf(path);
    // Held for the whole load: every look and every write goes to the folder as checked here.
    QString folderWhy;
    const SafeFile::Folder folder =
        d->tempFolder.isEmpty() ? SafeFile::Folder() : SafeFile::Folder::open(d->tempFolder, &folderWhy);
    if (!d->tempFolder.isEmpty() && !folder.isOpen())
        qCWarning(lcTheme, "%s is not used for the theme pictures: %s; the themes load without their pictures",
                  qPrintable(d->tempFolder), qPrintable(folderWhy));
    const ThemesIndex index(d->tempFolder);
    if (std::optional<ThemeCatalogue> indexed = key ? index.read(folder, *key) : std::nullopt) {
        catalogueLoaded(std::move(*indexed));
        return;
    }
    ThemesFile file;
    QString error;
    if (!file.read(path, &error)) {
        qCWarning(lcTheme, "themes file %s not loaded, the themes already loaded stay: %s", qPrintable(path),
                  qPrintable(error));
        return;
    }
    // Validate every row before anything is written, so a broken file changes nothing.
    for (const ThemesFile::DetailRow &row : file.details()) {
        if (!row.imageBase64.empty()) {
            if (!ThemesFile::isBase64(row.imageBase64)) { // checked, not decoded: a warm start decodes nothing
                qCWarning(lcTheme, "themes file %s not loaded: member %s holds a picture that is not base64",
                          qPrintable(path), qPrintable(row.memberName.trimmed()));
                return;
            }
        } else {
            bool ok = false;
            const QString value = row.memberValue.trimmed();
            const qlonglong number = value.toLongLong(&ok);
            ok = ok && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
            if (!ok && !value.isEmpty()) {
                qCWarning(lcTheme, "themes file %s not loaded: member %s has the value \"%s\", not a number",
                          qPrintable(path), qPrintable(row.memberName.trimmed()), qPrintable(value.left(40)));
                return;
            }
        }
    }

    QHash<QString, QVector<int>> detailsById;
    const auto &details = file.details();
    for (int i = 0; i < details.size(); ++i)
        detailsById[details[i].themeId].append(i);

    QString folderSlash = d->tempFolder;
    if (!folderSlash.endsWith(QLatin1Char('/')))
        folderSlash += QLatin1Char('/');

    ThemeCatalogue catalogue;
    QSet<QString> names; // the catalogue's names, for a duplicate check that stays linear
    for (const ThemesFile::HeaderRow &header : file.headers()) {
        ThemeRecord record;
        record.name = header.themeName.trimmed();
        if (names.contains(record.name)) {
            qCWarning(lcTheme, "themes file %s: a second theme named \"%s\" is skipped", qPrintable(path),
                      qPrintable(record.name));
            continue;
        }
        const QString filePrefix = folderSlash + pathSafeName(record.name) + QLatin1Char('_');
        // Writes a picture row to target unless a file of ours alone is there already; whether
        // target can be used.
        auto place = [&](const QString &target, const ThemesFile::DetailRow &row, const QString &member) {
            if (!folder.isOpen())
                return false;
            if (!SafeFile::isDirectlyInside(target, d->tempFolder)) {
                qCWarning(lcTheme, "theme \"%s\": picture %s would lie outside %s; skipped", qPrintable(record.name),
                          qPrintable(member), qPrintable(d->tempFolder));
                return false;
            }
            const QString name = QFileInfo(target).fileName();
            const SafeFile::Folder::Entry entry = folder.inspect(name);
            switch (entry) {
            case SafeFile::Folder::Entry::OwnFile:
                return true; // extracted by an earlier run: reused as it is
            case SafeFile::Folder::Entry::Missing:
            case SafeFile::Folder::Entry::UnusableFile: {
                QByteArray bytes;
                QString writeError;
                if (!ThemesFile::decodeBase64(row.imageBase64, &bytes)) {
                    qCWarning(lcTheme, "theme \"%s\": picture %s is not base64", qPrintable(record.name),
                              qPrintable(member));
                    return false;
                }
                if (entry == SafeFile::Folder::Entry::UnusableFile) {
                    // Someone else's file, or one others may write: never used, replaced by ours
                    // (renamed over its name, so nothing is written into it).
                    if (!folder.replace(name, bytes, &writeError)) {
                        qCWarning(lcTheme, "theme \"%s\": cannot write %s: %s", qPrintable(record.name),
                                  qPrintable(target), qPrintable(writeError));
                        return false;
                    }
                    qCWarning(lcTheme, "theme \"%s\": %s belonged to another user or others could write it; "
                              "it is written anew", qPrintable(record.name), qPrintable(target));
                    return true;
                }
                const SafeFile::Result r = folder.writeNew(name, bytes, &writeError);
                if (r == SafeFile::Result::Failed) {
                    qCWarning(lcTheme, "theme \"%s\": cannot write %s: %s", qPrintable(record.name),
                              qPrintable(target), qPrintable(writeError));
                    return false;
                }
                if (r == SafeFile::Result::AlreadyExists && folder.inspect(name) != SafeFile::Folder::Entry::OwnFile) {
                    qCWarning(lcTheme, "theme \"%s\": %s appeared as something other than a file of ours",
                              qPrintable(record.name), qPrintable(target));
                    return false;
                }
                return true;
            }
            case SafeFile::Folder::Entry::SymbolicLink:
            case SafeFile::Folder::Entry::Other:
                qCWarning(lcTheme, "theme \"%s\": %s is not a plain file; it is neither used nor written",
                          qPrintable(record.name), qPrintable(target));
                return false;
            }
            return false;
        };
        QHash<QString, int> doubleSize; // upper-case plain member -> its last double-size row
        for (int i : detailsById.value(header.themeId)) {
            const ThemesFile::DetailRow &row = details[i];
            const QString member = row.memberName.trimmed();
            if (!isIdentifier(member)) {
                const QString base = doubleSizeBase(member);
                if (!base.isEmpty()) {
                    if (!row.imageBase64.empty())
                        doubleSize.insert(base.toUpper(), i);
                    continue;
                }
                qCWarning(lcTheme, "theme \"%s\": member name \"%s\" is not an identifier and is skipped",
                          qPrintable(record.name), qPrintable(member.left(60)));
                continue;
            }
            QVariant value;
            if (row.imageBase64.empty()) {
                value = int(row.memberValue.trimmed().toLongLong());
            } else {
                const QString target = filePrefix + member
                    + (ThemesFile::imageIsBmp(row.imageBase64) ? QLatin1String(".bmp") : QLatin1String(".png"));
                value = place(target, row, member) ? target : QString();
            }
            record.members.insert(member.toUpper(), value);
        }
        // A double-size picture goes beside the plain picture file that the member names, as the
        // picture cache looks for it: same name and extension, "@2x" before the extension. Without
        // a plain picture there is nothing to stand beside.
        for (auto it = doubleSize.constBegin(); it != doubleSize.constEnd(); ++it) {
            const QVariant plainValue = record.members.value(it.key());
            const QString plain = plainValue.typeId() == QMetaType::QString ? plainValue.toString() : QString();
            if (plain.isEmpty())
                continue;
            const QFileInfo fi(plain);
            const QString target = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QLatin1String(kDoubleSizeSuffix)
                + QLatin1Char('.') + fi.suffix();
            place(target, details[*it], it.key() + QLatin1String(kDoubleSizeSuffix));
        }
        names.insert(record.name);
        catalogue.append(std::move(record));
    }
    // The pictures were written into the folder as opened; its path names them. A folder moved or
    // swapped (for a link, say) meanwhile would make the paths name other files.
    bool placed = folder.isOpen();
    if (placed && !folder.isStillAtItsPath()) {
        qCWarning(lcTheme, "%s was moved or replaced while the themes loaded; the themes load without their pictures",
                  qPrintable(d->tempFolder));
        placed = false;
        ThemeCatalogue withoutPictures;
        for (int t = 1; t <= catalogue.count(); ++t) {
            ThemeRecord record = *catalogue.theme(t);
            for (QVariant &value : record.members)
                if (value.typeId() == QMetaType::QString)
                    value = QString();
            withoutPictures.append(std::move(record));
        }
        catalogue = std::move(withoutPictures);
    }
    const ThemeCatalogue loaded = catalogue; // shared, not copied
    catalogueLoaded(std::move(catalogue));
    if (key && placed)
        index.write(folder, *key, loaded);
}

void ThemesManager::catalogueLoaded(ThemeCatalogue &&catalogue)
{
    const bool changed = catalogue != d->themes;
    const bool hadThemes = d->hasThemes;
    d->themes = std::move(catalogue);
    d->hasThemes = true;
    d->reported.clear();
    ++d->generation;
    const QPointer<ThemesManager> self(this);
    if (changed)
        Q_EMIT themesChanged(d->themes);
    if (self && !hadThemes)
        Q_EMIT hasThemesChanged(true);
}

void ThemesManager::ChangeTheme()
{
    const QList<QWidget *> windows = themedWindows();
    // A ChangeTheme() may delete or close a window still to come: that one is not visited.
    const QList<QPointer<QWidget>> guarded(windows.cbegin(), windows.cend());
    {
        // Each open window is repainted once at the end, not every control on its own.
        const UpdateBatch batch(windows);
        for (const QPointer<QWidget> &w : guarded)
            if (w)
                walk(w);
    }
    // The pictures of the theme before: shown by nothing now.
    PictureCache::dropUnused();
    ThemePalette::followTheme(this);
    Q_EMIT themeChanged(d->activeTheme);
}

// The ThemedControl inside an object. A cross cast costs hundreds of instructions, half of a
// walk over plain controls, yet the answer depends only on the object's dynamic type: within one
// type the two parts lie at the same distance, so the distance is remembered per type.
static ThemedControl *themedControlOf(QObject *object)
{
    static QHash<const std::type_info *, std::ptrdiff_t> offsets;
    constexpr std::ptrdiff_t kNotThemed = std::numeric_limits<std::ptrdiff_t>::min();
    const std::type_info *type = &typeid(*object);
    const auto it = offsets.constFind(type);
    std::ptrdiff_t offset;
    if (it != offsets.constEnd()) {
        offset = *it;
    } else {
        ThemedControl *themed = dynamic_cast<ThemedControl *>(object);
        offset = themed ? reinterpret_cast<const char *>(themed) - reinterpret_cast<const char *>(object) : kNotThemed;
        offsets.insert(type, offset);
    }
    return offset == kNotThemed ? nullptr : reinterpret_cast<ThemedControl *>(reinterpret_cast<char *>(object) + offset);
}

void ThemesManager::callChangeTheme(QObject *object)
{
    if (ThemedControl *themed = themedControlOf(object))
        themed->ChangeTheme();
}

// Every Qt widget can own children, so every widget that is not a closed container is entered;
// a page frame is entered through its pages, shown or not.
void ThemesManager::LoopThroughControls(QObject *object)
{
    const UpdateBatch batch({qobject_cast<QWidget *>(object)});
    walk(object);
}

// A ChangeTheme() may delete or move objects of the tree, itself included: what is gone or has
// gone elsewhere is not visited.
void ThemesManager::walk(QObject *object)
{
    if (!object)
        return;
    const QPointer<QObject> alive(object);
    callChangeTheme(object);
    if (!alive)
        return;
    if (auto *frame = qobject_cast<PageFrame *>(object)) {
        const QList<QWidget *> pages = frame->pages();
        const QList<QPointer<QWidget>> guarded(pages.cbegin(), pages.cend());
        for (const QPointer<QWidget> &page : guarded)
            if (page && alive && page->parent() == object)
                walk(page);
        return;
    }
    if (auto *container = qobject_cast<Container *>(object); container && container->isClosedContainer())
        return;
    const QObjectList children = object->children();
    const QList<QPointer<QObject>> guarded(children.cbegin(), children.cend());
    for (const QPointer<QObject> &child : guarded)
        if (child && alive && child->parent() == object)
            walk(child);
}

void ThemesManager::noteWindow(QWidget *window)
{
    if (!window)
        return;
    for (const QPointer<QWidget> &w : std::as_const(d->windows))
        if (w == window)
            return;
    d->windows.removeAll(nullptr);
    d->windows.append(window);
}

// The main window's forms and toolbar windows, in opening order, then the other top-level windows
// that hold themed controls, in the order their first themed control started up. A control noted
// before it had its final parent counts for the window it is in now.
QList<QWidget *> ThemesManager::themedWindows() const
{
    HostWindow *host = HostWindow::existing();
    QList<QWidget *> windows = host ? host->openWindows() : QList<QWidget *>();
    for (const QPointer<QWidget> &noted : std::as_const(d->windows)) {
        if (!noted)
            continue;
        QWidget *top = noted->window();
        if (top == host || windows.contains(top))
            continue;
        if (host && host->windowOf(noted))
            continue; // inside a form of the main window
        windows.append(top);
    }
    return windows;
}

bool ThemesManager::ApplicationPalette() const { return d->applicationPalette; }
void ThemesManager::setApplicationPalette(bool follow)
{
    const bool changed = follow != d->applicationPalette;
    d->applicationPalette = follow;
    ThemePalette::followTheme(this);
    if (changed)
        Q_EMIT applicationPaletteChanged(follow);
}

qint64 ThemesManager::PictureCacheLimit() const { return PictureCache::limit(); }
void ThemesManager::setPictureCacheLimit(qint64 bytes)
{
    const qint64 before = PictureCache::limit();
    PictureCache::setLimit(bytes);
    if (PictureCache::limit() != before)
        Q_EMIT pictureCacheLimitChanged(PictureCache::limit());
}

} // namespace corvane
