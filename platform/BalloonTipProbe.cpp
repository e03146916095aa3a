/*
 * Answers whether a window on a given screen may be translucent, and remembers each answer. A call
 * to translucentWindows looks through the kept answers first; on a miss it asks the replaced probe
 * if there is one, else it decides by the platform's name, and only xcb needs a question to the X
 * server. The probe and the answers share one static state without a lock, so calls belong on one
 * thread. Setting a probe empties the answers, so the next call asks anew.
 */
#include "BalloonTipProbe_p.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLibrary>
#include <QList>
#include <QPointer>
#include <QScreen>

#include <cstdlib>

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define CORVANE_PROBE_X11_COMPOSITOR 1
#endif

namespace corvane::balloontip {

namespace {

// A compositing manager owns the selection _NET_WM_CM_S<screen>. Where we cannot tell, the window
// is shaped by a mask instead, which works everywhere.
bool x11CompositorRunning()
{
#ifdef CORVANE_PROBE_X11_COMPOSITOR
    // Both lookups may give null: there is no qGuiApp before the application object exists, and no
    // X11 interface on another platform.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    // libxcb is in the process already (Qt's platform plugin uses it); the library need not link it.
    using InternAtom = xcb_intern_atom_cookie_t (*)(xcb_connection_t *, uint8_t, uint16_t, const char *);
    using InternAtomReply = xcb_intern_atom_reply_t *(*)(xcb_connection_t *, xcb_intern_atom_cookie_t,
                                                         xcb_generic_error_t **);
    using GetOwner = xcb_get_selection_owner_cookie_t (*)(xcb_connection_t *, xcb_atom_t);
    using GetOwnerReply = xcb_get_selection_owner_reply_t *(*)(xcb_connection_t *, xcb_get_selection_owner_cookie_t,
                                                               xcb_generic_error_t **);
    const QString lib = QStringLiteral("xcb");
    // The casts must match libxcb's C signatures exactly, since the compiler cannot check them
    // here. The 1 asks for the library's major version 1.
    const auto internAtom = reinterpret_cast<InternAtom>(QLibrary::resolve(lib, 1, "xcb_intern_atom"));
    const auto internAtomReply = reinterpret_cast<InternAtomReply>(QLibrary::resolve(lib, 1, "xcb_intern_atom_reply"));
    const auto getOwner = reinterpret_cast<GetOwner>(QLibrary::resolve(lib, 1, "xcb_get_selection_owner"));
    const auto getOwnerReply =
        reinterpret_cast<GetOwnerReply>(QLibrary::resolve(lib, 1, "xcb_get_selection_owner_reply"));
    if (!internAtom || !internAtomReply || !getOwner || !getOwnerReply)
        return false;
    // DISPLAY is host:display.screen; the screen is 0 when it is not given.
    const QByteArray display = qgetenv("DISPLAY");
    // The dot is searched from the last colon on, so dots in the host name do not count:
    // "my.host:0" gives screen 0, ":0.1" gives screen 1.
    const int colon = display.lastIndexOf(':');
    const int dot = display.indexOf('.', colon < 0 ? 0 : colon);
    const int screen = dot < 0 ? 0 : display.mid(dot + 1).toInt();
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    // The 1 asks for the atom only if it exists already; XCB_ATOM_NONE then means that nobody has
    // named this selection. The reply belongs to the caller, so its value is read before it is
    // freed.
    xcb_intern_atom_reply_t *atom =
        internAtomReply(c, internAtom(c, 1, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner = getOwnerReply(c, getOwner(c, selection), nullptr);
    // A failed request gives a null reply and counts as no compositor; free accepts the null.
    const bool running = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return running;
#else
    return false;
#endif
}

bool platformTranslucency(QScreen *)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return x11CompositorRunning();
    // A platform not named here gives false, which leads to the mask.
    return platform == QLatin1String("offscreen") || platform.startsWith(QLatin1String("wayland"))
        || platform == QLatin1String("windows") || platform == QLatin1String("cocoa");
}

struct Kept {
    QPointer<QScreen> screen;
    // Tells the entry for no screen from one whose screen was deleted, as the pointer is null in
    // both.
    bool none = false; // the answer for no screen
    bool translucent = false;
};

struct ProbeState {
    // Empty means that the platform is asked.
    std::function<bool(QScreen *)> probe;
    QList<Kept> kept;
};

ProbeState &state()
{
    static ProbeState s;
    return s;
}

} // namespace

bool translucentWindows(QScreen *screen)
{
    ProbeState &s = state();
    // A screen that went takes its answer along (another may come at the same address).
    s.kept.removeIf([](const Kept &k) { return !k.none && !k.screen; });
    // Without a screen only the entry marked none matches, so a null pointer is never compared
    // with a screen's entry.
    for (const Kept &k : std::as_const(s.kept))
        if (screen ? k.screen == screen : k.none)
            return k.translucent;
    const bool translucent = s.probe ? s.probe(screen) : platformTranslucency(screen);
    s.kept.append(Kept{screen, screen == nullptr, translucent});
    return translucent;
}

void setTranslucencyProbe(std::function<bool(QScreen *)> probe)
{
    state().probe = std::move(probe);
    state().kept.clear();
}

} // namespace corvane::balloontip
