#pragma once
// What the library holds for the whole process, in one owner. The design gives one main window and
// one theme manager (the main window keeps both); everything else the platform layer keeps lives
// here: the class registry, the system services, the search path, the decoded pictures, the
// pointer lookup, the message box hook, the anchoring engine and the controls with keyboard access. A test fixture resets one thing
// (reset()), and a program can see what is held (summary()).

#include "ClassRegistry.h"
#include "MessageBox_p.h"

#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <functional>
#include <list>
#include <memory>

class QAccessibleEvent;
class QAccessibleInterface;
class QPoint;

namespace corvane {

class ItemFocus;
class SystemServices;

// An entry of the picture cache: a file's picture as decoded (no size; ratio 100, or 200 for its
// "@2x" drawing) or drawn at one size for one pixel ratio (the zoom bar's icons at 48, 72 and 96),
// scaled or, when painted, stretched as a painter draws it (the toolbox's title art).
struct PictureCacheKey {
    QString fileName;
    QSize size;      // logical pixels; empty for the picture as decoded
    int ratioTimes100 = 100;
    bool painted = false;
    bool operator==(const PictureCacheKey &o) const
    {
        return size == o.size && ratioTimes100 == o.ratioTimes100 && painted == o.painted && fileName == o.fileName;
    }
};
inline size_t qHash(const PictureCacheKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.fileName, k.size.width(), k.size.height(), k.ratioTimes100, k.painted);
}

// The picture cache's holdings (platform/PictureCache.cpp), most recently used first.
struct PictureStore {
    struct Entry {
        PictureCacheKey key;
        QPixmap pixmap;
        qint64 bytes = 0; // its pixels and its bookkeeping
    };
    static constexpr qint64 kDefaultLimit = qint64(64) << 20;
    std::list<Entry> entries;
    QHash<PictureCacheKey, std::list<Entry>::iterator> index;
    qint64 bytes = 0;
    qint64 limit = kDefaultLimit;
    quint64 scales = 0;  // how many pictures were drawn at a size, for tests and benchmarks
    quint64 decodes = 0; // how many files were decoded, for tests and benchmarks
    // Folders whose pictures are read without following symbolic links (the themes' folder), each
    // as named and as resolved.
    QStringList confinedFolders;
};

struct LibraryState {
    LibraryState();
    ~LibraryState();

    struct RegisteredClass {
        QString name;
        ClassRegistry::Factory factory;
    };
    QHash<QString, RegisteredClass> classes; // by lower-case name
    bool libraryClassesRegistered = false;

    QPointer<SystemServices> replacedServices; // tests play the system; null: the real one
    QPointer<SystemServices> qtServices;       // made on first use, owned by the application object

    QStringList searchFolders;
    // The decoded and scaled pictures. Its confined folders are not reset: a live theme manager
    // depends on them.
    PictureStore pictures;

    // What a control keeps for the process in its own folder (the zoom bar's reflection files),
    // registered by the control: its line of summary() and what reset() does to it (nothing, when
    // live objects depend on it).
    struct Holding {
        std::function<QString()> summary;
        std::function<void()> reset;
    };
    QList<Holding> holdings;
    void addHolding(Holding holding);

    std::function<QWidget *(const QPoint &)> widgetAtOverride;
    MessageBox::Handler messageHandler;

    // The controls with keyboard access (platform/ControlItems_p.h), for the accessibility factory,
    // which is installed once for the process. Live controls depend on both: not reset.
    QHash<const QObject *, ItemFocus *> itemFocus;
    bool accessibleFactoryInstalled = false;
    // Factories of controls whose parts speak for themselves (explorer headers, toolbox titles),
    // asked by the one installed factory after the controls with items.
    QList<QAccessibleInterface *(*)(const QString &, QObject *)> accessibleFactories;
    // Sees every accessibility event the library raises, whether or not assistive technology
    // listens (tests; the offscreen platform has none).
    std::function<void(QAccessibleEvent *)> accessibleEventHook;

    // The anchoring engine (platform/Anchoring.cpp), made on first use and kept for the life of
    // the process: widgets that outlive the application object may still be anchored. Not reset.
    QObject *anchoring = nullptr;

    // Back to a fresh start for everything a test may have set or filled: replaced services, the
    // pointer override, the message box hook, the accessibility event hook, the search path and the
    // decoded pictures. Registered
    // classes and anchors stay, since live objects depend on them.
    void reset();
    // One line per holding, for a program's diagnostics.
    QStringList summary() const;
};

LibraryState &libraryState();

} // namespace corvane
