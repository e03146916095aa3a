/*
 * Keeps the process-wide state in one object, built when libraryState() is first called. Controls
 * append holdings to it. Both reset() and summary() deal with the built-in members first, then
 * call the holdings' callbacks, where set, in the order they were added.
 */
#include "LibraryState_p.h"

#include "SystemServices_p.h"

#include <QPixmapCache>

namespace corvane {

LibraryState::LibraryState() = default;
LibraryState::~LibraryState() = default;

LibraryState &libraryState()
{
    static LibraryState state;
    return state;
}

void LibraryState::reset()
{
    // Only the pointer is cleared; the replacement object itself is not deleted here.
    replacedServices = nullptr;
    searchFolders.clear();
    // The fresh PictureStore also brings back the default limit and zeroes both counters, so a
    // limit set earlier is lost; only the confined folders are carried over.
    const QStringList confined = pictures.confinedFolders;
    pictures = PictureStore();
    pictures.confinedFolders = confined;
    QPixmapCache::clear();
    widgetAtOverride = nullptr;
    messageHandler = nullptr;
    accessibleEventHook = nullptr;
    for (const Holding &holding : std::as_const(holdings))
        if (holding.reset)
            holding.reset();
}

void LibraryState::addHolding(Holding holding) { holdings.append(std::move(holding)); }

QStringList LibraryState::summary() const
{
    // Picture sizes are whole KiB, rounded down: 1536 bytes show as 1.
    QStringList lines = {
        QStringLiteral("registered classes: %1").arg(classes.size()),
        QStringLiteral("system services: %1").arg(replacedServices ? QStringLiteral("replaced") : QStringLiteral("the real ones")),
        QStringLiteral("search path: %1").arg(searchFolders.join(QLatin1String(", "))),
        QStringLiteral("pictures: %1 (%2 drawn at a size), %3 of %4 KiB")
            .arg(pictures.entries.size())
            .arg(pictures.scales)
            .arg(pictures.bytes / 1024)
            .arg(pictures.limit / 1024),
        QStringLiteral("pointer lookup: %1").arg(widgetAtOverride ? QStringLiteral("replaced") : QStringLiteral("the real one")),
        QStringLiteral("message box: %1").arg(messageHandler ? QStringLiteral("replaced") : QStringLiteral("the real one")),
        QStringLiteral("controls with keyboard access: %1").arg(itemFocus.size()),
    };
    for (const Holding &holding : holdings)
        if (holding.summary)
            lines.append(holding.summary());
    return lines;
}

} // namespace corvane
