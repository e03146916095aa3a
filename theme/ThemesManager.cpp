#include "ThemesManager.h"

#include "ThemeKeyIds_p.h"
#include "ThemePalette_p.h"
#include "SystemTheme_p.h"
#include "ThemedControl.h"
#include "ThemesLoader_p.h"
#include "platform/Container.h"
#include "platform/HostWindow.h"
#include "platform/Logging_p.h"
#include "platform/PageFrame.h"
#include "platform/PictureCache_p.h"
#include "platform/SystemServices_p.h"
#include "platform/UpdateBatch_p.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QEvent>
#include <QSet>
#include <QHash>
#include <QDir>
#include <QPointer>

#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <typeinfo>

namespace corvane {

namespace {
constexpr QLatin1String kManagerName("ThemesManager");
constexpr QLatin1String kPanelSlot("ThemesPanel");
constexpr QLatin1String kHandlerName("OSThemeChanged");

// Hears the application's palette changes for the manager it belongs to. A change the library
// made itself is none of the desktop's; the others are taken up once events are processed again,
// one make however many notices came meanwhile.
class DesktopWatcher : public QObject
{
public:
    DesktopWatcher(QObject *manager, std::function<void()> changed)
        : QObject(manager), m_changed(std::move(changed))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance()
            && !ThemePalette::changeIsOurs() && !m_pending) {
            m_pending = true;
            QMetaObject::invokeMethod(this, [this] {
                m_pending = false;
                m_changed();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_changed;
    bool m_pending = false;
};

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
    // The value under a typed key, by its place in the table.
    struct KeyedMember {
        quint64 generation = 0;
        int number = 0;
        QString picture;
    };
    const KeyedMember &keyedMember(int index);
    QVariant member(const QString &name); // by normalised name

    // The pictures' folder, chosen on first need from the current folder at creation.
    const QString &pictureFolder();

    int themeNumber = 5;
    int activeTheme = 5;
    QString creationFolder;
    std::optional<QString> tempFolder;
    // Whether the first load, the one creation stands for, has been made.
    bool loadedOnce = false;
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
    KeyedMember keyed[themekeytable::kCount];
    // Top-level windows outside the main window that hold themed controls, in the order their
    // first themed control started up.
    QList<QPointer<QWidget>> windows;
    bool applicationPalette = true;

    // The System theme, made on first need from the desktop's palette (recipe digest systemDigest)
    // and dropped when the desktop's colours change; offered holds the file's themes and then it.
    ThemesManager *q = nullptr;
    bool systemTheme = true;
    // A recipe worn in the System theme's place (ThemeKeyLookup::wearRecipe), else the desktop's.
    std::optional<ThemeMaker::Recipe> worn;
    std::optional<ThemeRecord> system;
    QString systemDigest;
    std::optional<ThemeCatalogue> offered;
    // Its number: after the file's themes, 0 while it is not offered.
    int systemNumber() const { return systemTheme && hasThemes ? themes.count() + 1 : 0; }
    const ThemeRecord *systemRecord();
    const ThemeRecord *record(int number);
    // The file's themes, then the System theme when it is offered and made (made first if make).
    const ThemeCatalogue &offeredThemes(bool make);
    void dropSystem();
    void desktopChanged();
};

// Creation touches no file: the pictures' folder is chosen, and the themes file loaded, by the
// first use that needs them.
ThemesManager::ThemesManager(QObject *parent) : QObject(parent), d(new Private)
{
    d->q = this;
    setObjectName(kManagerName);
    d->creationFolder = QDir::currentPath();
    HostWindow::instance()->addSlot(kPanelSlot);
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        new DesktopWatcher(this, [this] { d->desktopChanged(); });
}

const ThemeRecord *ThemesManager::Private::systemRecord()
{
    if (!systemNumber() || !QCoreApplication::instance())
        return nullptr;
    if (!system) {
        const ThemeMaker::Recipe recipe = worn ? *worn : SystemTheme::recipe(ThemePalette::desktopPalette(q));
        SystemTheme::Made made = SystemTheme::make(recipe, pictureFolder());
        for (const QString &report : std::as_const(made.reports))
            qCWarning(lcTheme, "%s", qPrintable(report));
        system = std::move(made.record);
        systemDigest = SystemTheme::digest(recipe);
        offered.reset();
        ++generation;
    }
    return &*system;
}

const ThemeRecord *ThemesManager::Private::record(int number)
{
    return number > 0 && number == systemNumber() ? systemRecord() : themes.theme(number);
}

const ThemeCatalogue &ThemesManager::Private::offeredThemes(bool make)
{
    if (make)
        systemRecord();
    if (!offered) {
        offered = themes;
        if (system && systemNumber())
            offered->append(*system);
    }
    return *offered;
}

void ThemesManager::Private::dropSystem()
{
    system.reset();
    systemDigest.clear();
    offered.reset();
    ++generation;
}

// The desktop's palette changed. The System theme is made again for it on its next use, at once
// when it is the active one, which is then worn again: the walk of any theme change, which also
// sets the application's palette once more.
void ThemesManager::Private::desktopChanged()
{
    ThemePalette::noteDesktopChange(q);
    if (!system || worn)
        return; // made from the palette of the day when first needed; a worn recipe stays
    if (SystemTheme::digest(SystemTheme::recipe(ThemePalette::desktopPalette(q))) != systemDigest)
        dropSystem();
    if (systemNumber() && activeTheme == systemNumber()) {
        systemRecord();
        q->ChangeTheme();
    }
}

const QString &ThemesManager::Private::pictureFolder()
{
    if (!tempFolder) {
        ThemesLoader::FolderChoice choice = ThemesLoader::choosePictureFolder(creationFolder);
        for (const QString &report : std::as_const(choice.reports))
            qCWarning(lcTheme, "%s", qPrintable(report));
        tempFolder = std::move(choice.folder);
        PictureCache::confineFolder(*tempFolder); // others may write there: no link is followed
    }
    return *tempFolder;
}

// The load creation stands for: the themes file as named at creation (always the default one),
// sending no signal, as none could be heard by then. Every reader of the themes comes here first.
void ThemesManager::ensureLoaded() const
{
    if (d->loadedOnce)
        return;
    d->loadedOnce = true;
    auto *self = const_cast<ThemesManager *>(this); // the themes were there to read from the start
    self->load(QString(), false);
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

int ThemesManager::ThemeNumber() const
{
    ensureLoaded();
    return d->themeNumber;
}
int ThemesManager::ActiveTheme() const { return d->activeTheme; }
QString ThemesManager::TempFolder() const { return d->pictureFolder(); }
ThemeCatalogue ThemesManager::Themes() const
{
    ensureLoaded();
    return d->themes;
}
bool ThemesManager::HasThemes() const
{
    ensureLoaded();
    return d->hasThemes;
}
QString ThemesManager::ThemesXMLFile() const { return d->themesXmlFile; }
void ThemesManager::setThemesXMLFile(const QString &path)
{
    if (path == d->themesXmlFile)
        return;
    d->themesXmlFile = path;
    Q_EMIT themesXMLFileChanged(path);
}
bool ThemesManager::IsThemeChangedBound() const { return d->bound; }
int ThemesManager::memberNumber(const char *key)
{
    ensureLoaded();
    return d->cachedMember(key).number;
}
QString ThemesManager::memberPicture(const char *key)
{
    ensureLoaded();
    return d->cachedMember(key).picture;
}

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
    auto *manager = qobject_cast<ThemesManager *>(host->namedObject(kManagerName));
    if (!manager) {
        manager = new ThemesManager;
        host->addNamedObject(kManagerName, manager);
    }
    manager->ensureLoaded(); // its callers are about to use the themes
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
    ensureLoaded();
    // 0 to 6 as ever, and every further theme a longer file holds (themes added to the six), then
    // the System theme after them.
    const int last = qMax(6, int(d->themes.count()));
    const int n = (value >= 0 && value <= last) || (value > 0 && value == d->systemNumber()) ? value : 5;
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
    ensureLoaded();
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

const ThemesManager::Private::KeyedMember &ThemesManager::Private::keyedMember(int index)
{
    KeyedMember &m = keyed[index];
    if (m.generation != generation) {
        const QVariant value = member(QLatin1String(themekeytable::kKeys[index].member));
        m.number = value.toInt();
        m.picture = value.toString();
        m.generation = generation;
    }
    return m;
}

int ThemeKeyLookup::number(ThemesManager &manager, int index)
{
    if (index < 0 || index >= themekeytable::kCount)
        return 0;
    manager.ensureLoaded();
    return manager.d->keyedMember(index).number;
}

ThemeCatalogue ThemeKeyLookup::offered(ThemesManager &manager)
{
    manager.ensureLoaded();
    return manager.d->offeredThemes(true);
}

ThemeCatalogue ThemeKeyLookup::activeThemes(ThemesManager &manager)
{
    manager.ensureLoaded();
    const int system = manager.d->systemNumber();
    return manager.d->offeredThemes(system && manager.d->activeTheme == system);
}

bool ThemeKeyLookup::wearRecipe(ThemesManager &manager, const ThemeMaker::Recipe *recipe)
{
    manager.ensureLoaded();
    ThemesManager::Private &d = *manager.d;
    const bool wasWorn = d.worn.has_value();
    if (recipe)
        d.worn = *recipe;
    else
        d.worn.reset();
    if (!recipe && !wasWorn)
        return true;
    d.dropSystem();
    const QPointer<ThemesManager> self(&manager);
    if (recipe && !d.systemTheme)
        manager.setSystemTheme(true);
    if (!self || !d.systemNumber())
        return false;
    if (recipe)
        manager.setThemeNumber(d.systemNumber()); // selects it and walks, also when it was selected
    else if (d.activeTheme == d.systemNumber())
        manager.ChangeTheme(); // the desktop's System theme again
    return true;
}

QString ThemeKeyLookup::picture(ThemesManager &manager, int index)
{
    if (index < 0 || index >= themekeytable::kCount)
        return QString();
    manager.ensureLoaded();
    return manager.d->keyedMember(index).picture;
}

QVariant ThemesManager::Private::member(const QString &name)
{
    if (const ThemeRecord *theme = record(activeTheme)) {
        const auto found = theme->members.constFind(name);
        if (found != theme->members.constEnd())
            return *found;
    }
    const MemberKind kind = memberKind(name);
    // Reported once: per missing catalogue, per missing theme, per missing member of a theme.
    QString reportKey;
    if (!hasThemes)
        reportKey = QStringLiteral("*");
    else if (!record(activeTheme))
        reportKey = QString::number(activeTheme);
    else
        reportKey = QString::number(activeTheme) + QLatin1Char(':') + name;
    if (!reported.contains(reportKey)) {
        reported.insert(reportKey);
        if (!hasThemes)
            qCWarning(lcTheme, "no themes loaded: every lookup gives black, 0 pixels or no picture (first: %s)",
                      qPrintable(name));
        else if (!record(activeTheme))
            qCWarning(lcTheme,
                      "theme %d does not exist (%d themes loaded): every lookup gives black, 0 pixels or no picture "
                      "(first: %s)",
                      activeTheme, themes.count(), qPrintable(name));
        else
            qCWarning(lcTheme, "theme %d (%s) has no member %s: no %s", activeTheme,
                      qPrintable(record(activeTheme)->name), qPrintable(name), memberKindName(kind));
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
    ensureLoaded(); // the load of creation first, as it was made then
    load(d->themesXmlFile, true);
}

void ThemesManager::load(const QString &fileName, bool announce)
{
    const QString &folder = d->pictureFolder();
    ThemesLoader::Loaded loaded =
        ThemesLoader::load(fileName.isEmpty() ? QStringLiteral("Themes.xml") : fileName, folder);
    for (const QString &report : std::as_const(loaded.reports))
        qCWarning(lcTheme, "%s", qPrintable(report));
    if (loaded.catalogue)
        catalogueLoaded(std::move(*loaded.catalogue), announce);
}

void ThemesManager::catalogueLoaded(ThemeCatalogue &&catalogue, bool announce)
{
    const bool changed = catalogue != d->themes;
    const bool hadThemes = d->hasThemes;
    d->themes = std::move(catalogue);
    d->hasThemes = true;
    d->offered.reset();
    d->reported.clear();
    ++d->generation;
    if (!announce)
        return;
    const QPointer<ThemesManager> self(this);
    if (changed)
        Q_EMIT themesChanged(d->themes);
    if (self && !hadThemes)
        Q_EMIT hasThemesChanged(true);
}

void ThemesManager::ChangeTheme()
{
    ensureLoaded();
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
    // The pictures of the theme before, shown by nothing now, stay decoded within the picture
    // cache's budget: switching back decodes none of them.
    ThemePalette::followTheme(this);
    Q_EMIT themeChanged(d->activeTheme);
}

namespace {

// What the walk needs to know of an object, which depends only on its dynamic type: where its
// ThemedControl part lies (a cross cast costs hundreds of instructions, more than the rest of a
// visit to a plain widget, yet within one type the two parts lie at the same distance), and
// whether it is a page frame or a container (casts by meta-object, as dear).
struct TypeFacts
{
    static constexpr std::ptrdiff_t kNotThemed = std::numeric_limits<std::ptrdiff_t>::min();
    enum Kind : quint8 { Plain, Frame, Box };
    std::ptrdiff_t themedOffset = kNotThemed;
    Kind kind = Plain;

    ThemedControl *themed(QObject *object) const
    {
        return themedOffset == kNotThemed
            ? nullptr
            : reinterpret_cast<ThemedControl *>(reinterpret_cast<char *>(object) + themedOffset);
    }
};

TypeFacts factsOf(QObject *object)
{
    // A few slots by address in front of the table: a form holds a handful of types, visited in turn.
    struct Slot
    {
        const std::type_info *type = nullptr;
        TypeFacts facts;
    };
    static Slot recent[64];
    static QHash<const std::type_info *, TypeFacts> known;
    const std::type_info *type = &typeid(*object);
    Slot &slot = recent[(reinterpret_cast<quintptr>(type) >> 4) % std::size(recent)];
    if (slot.type == type)
        return slot.facts;
    const auto it = known.constFind(type);
    TypeFacts facts;
    if (it != known.constEnd()) {
        facts = *it;
    } else {
        if (ThemedControl *themed = dynamic_cast<ThemedControl *>(object))
            facts.themedOffset = reinterpret_cast<const char *>(themed) - reinterpret_cast<const char *>(object);
        facts.kind = qobject_cast<PageFrame *>(object) ? TypeFacts::Frame
            : qobject_cast<Container *>(object)         ? TypeFacts::Box
                                                        : TypeFacts::Plain;
        known.insert(type, facts);
    }
    slot = {type, facts};
    return facts;
}

// The objects one level of the walk goes through (an object's children, or a page frame's pages).
// Only a themed control's ChangeTheme() runs code outside the walk, and only such code can delete
// or move objects: until the first one runs while the level is open, the object's own list is
// unchanged and every object in it alive and in its place, so the level reads that list in place.
// That first call guards the ones still to come, at this level and at every level open around it,
// and from then on each is visited only while it is alive and still in its place. A walk over
// ordinary widgets thus neither copies a list nor holds a guard for them, and a level is guarded
// at most once. Levels of walks started from inside a ChangeTheme() stack on those of the walk
// around them; the walk belongs to the GUI thread.
class WalkLevelBase
{
public:
    // Before code outside the walk runs: what every open level is still to visit is guarded.
    static void guardOpenLevels()
    {
        for (WalkLevelBase *level = s_innermost; level && !level->m_guarded; level = level->m_outer)
            level->guard();
    }

protected:
    explicit WalkLevelBase(const QObject *parent) : m_parent(parent), m_outer(s_innermost) { s_innermost = this; }
    ~WalkLevelBase() { s_innermost = m_outer; }
    WalkLevelBase(const WalkLevelBase &) = delete;
    WalkLevelBase &operator=(const WalkLevelBase &) = delete;
    virtual void guard() = 0;

    QObject *nextGuarded()
    {
        while (m_next < m_later.size()) {
            QObject *object = m_later.at(m_next++).data();
            if (object && object->parent() == m_parent)
                return object;
        }
        return nullptr;
    }

    const QObject *m_parent; // compared by address only
    QList<QPointer<QObject>> m_later; // once guarded: the objects still to visit
    qsizetype m_next = 0;
    bool m_guarded = false;

private:
    WalkLevelBase *m_outer;
    static WalkLevelBase *s_innermost;
};

WalkLevelBase *WalkLevelBase::s_innermost = nullptr;

// Over the parent's own list of T (its children, a frame's pages), read in place until guarded.
template <class T>
class WalkLevel final : public WalkLevelBase
{
public:
    WalkLevel(const QObject *parent, const QList<T *> &objects) : WalkLevelBase(parent), m_objects(&objects) {}

    // The next object to visit; nullptr at the end.
    QObject *next()
    {
        if (m_guarded)
            return nextGuarded();
        return m_next < m_objects->size() ? m_objects->at(m_next++) : nullptr;
    }

private:
    void guard() override
    {
        m_later.reserve(m_objects->size() - m_next);
        for (qsizetype i = m_next; i < m_objects->size(); ++i)
            m_later.append(m_objects->at(i));
        m_objects = nullptr; // the call to come may change or free it
        m_next = 0;
        m_guarded = true;
    }

    const QList<T *> *m_objects;
};

} // namespace

// The one way out of the walk: what the walk still holds is guarded first (WalkLevel).
void ThemesManager::callChangeTheme(QObject *object)
{
    if (ThemedControl *themed = factsOf(object).themed(object)) {
        WalkLevelBase::guardOpenLevels();
        themed->ChangeTheme();
    }
}

// Every Qt widget can own children, so every widget that is not a closed container is entered;
// a page frame is entered through its pages, shown or not.
void ThemesManager::LoopThroughControls(QObject *object)
{
    ensureLoaded();
    const UpdateBatch batch({qobject_cast<QWidget *>(object)});
    walk(object);
}

// A ChangeTheme() may delete or move objects of the tree, itself included: what is gone or has
// gone elsewhere is not visited.
void ThemesManager::walk(QObject *object)
{
    if (!object)
        return;
    const TypeFacts facts = factsOf(object);
    if (facts.themedOffset != TypeFacts::kNotThemed) {
        const QPointer<QObject> alive(object);
        callChangeTheme(object);
        if (!alive)
            return;
    }
    if (facts.kind == TypeFacts::Frame) {
        const QList<QWidget *> &pages = static_cast<PageFrame *>(object)->pages();
        if (pages.isEmpty())
            return;
        WalkLevel<QWidget> level(object, pages);
        while (QObject *page = level.next())
            walk(page);
        return;
    }
    if (facts.kind == TypeFacts::Box && static_cast<Container *>(object)->isClosedContainer())
        return;
    const QObjectList &children = object->children();
    if (children.isEmpty())
        return;
    WalkLevel<QObject> level(object, children);
    while (QObject *child = level.next())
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

bool ThemesManager::SystemTheme() const { return d->systemTheme; }
void ThemesManager::setSystemTheme(bool offered)
{
    if (offered == d->systemTheme)
        return;
    const int wasSystem = d->systemNumber();
    d->systemTheme = offered;
    const QPointer<ThemesManager> self(this);
    d->dropSystem();
    // The System theme selected and no longer offered: the number falls back as any past the end.
    if (self && !offered && wasSystem && d->themeNumber == wasSystem)
        setThemeNumber(d->themeNumber);
    if (self)
        Q_EMIT systemThemeChanged(offered);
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
