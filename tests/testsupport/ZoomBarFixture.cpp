/*
 * Puts a zoom bar on a themed form and fills it with test icons. Both constructors go through
 * build(); the first also shows the form, while the second leaves that to a later show() so that
 * fill() can come first. LeaveOnHide stands apart: it filters one widget's events and answers a
 * hide with a leave sent to another.
 */
#include "ZoomBarFixture.h"

#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "platform/HostWindow.h"
#include "theme/ThemesManager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>

namespace corvane::test {

QString iconFile(int i)
{
    static const QStringList names{"Mail", "Calendar", "Contacts", "Notes", "Tasks", "Files",
                                   "Search", "Settings", "Music", "Photos", "Chat", "Trash"};
    // Counting is from 1 and wraps after twelve: 13 gives (13 - 1) % 12 = 0, "Mail" again. An i of
    // 0 would give index -1, which is out of range.
    return QStringLiteral(CORVANE_TEST_ICONS "/%1.png").arg(names.at((i - 1) % 12));
}

QString iconFile(const char *name)
{
    return QStringLiteral(CORVANE_TEST_ICONS "/") + QLatin1String(name) + QStringLiteral(".png");
}

ZoomBarFixture::ZoomBarFixture(int width)
{
    build(QSize(width + 40, 300), std::nullopt);
    bar->setGeometry(10, 10, width, bar->height());
    show();
    QCursor::setPos(HostWindow::instance()->mapToGlobal(QPoint(790, 590))); // the real pointer off the bar
}

ZoomBarFixture::ZoomBarFixture(QSize formSize, QRect barGeometry, std::optional<QRect> holder)
{
    build(formSize, holder);
    bar->setGeometry(barGeometry);
}

void ZoomBarFixture::build(QSize formSize, std::optional<QRect> holder)
{
    form = new ThemedForm;
    form->resize(formSize);
    QWidget *parent = form;
    if (holder) {
        parent = new QWidget(form);
        parent->setGeometry(*holder);
    }
    bar = new ThemedZoomNavBar(parent);
}

void ZoomBarFixture::show()
{
    HostWindow::instance()->show();
    form->Show();
}

bool ZoomBarFixture::fill(const QString &kinds)
{
    int k = 0;
    for (const QChar c : kinds) {
        // Separators count too, so "IISI" makes Icon1, Icon2, a separator and Icon4, and k matches
        // the item's position in the bar. Any letter but S makes an icon.
        ++k;
        const bool ok = c == QLatin1Char('S') ? bar->AddButton(QStringLiteral("Separator"), {}, {})
                                             : bar->AddButton(QStringLiteral("Icon%1").arg(k),
                                                              QStringLiteral("Tip %1").arg(k), iconFile(k));
        if (!ok)
            return false;
    }
    return true;
}

ZoomImage *ZoomBarFixture::icon(int k) const { return qobject_cast<ZoomImage *>(bar->item(k)); }

QString ZoomBarFixture::temp() const { return ThemesManager::current()->TempFolder(); }

LeaveOnHide::LeaveOnHide(QWidget *watched, QWidget *hitArea) : m_hitArea(hitArea) { watched->installEventFilter(this); }

bool LeaveOnHide::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Hide) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_hitArea, &leave);
    }
    // The hide is only observed; returning false lets the watched widget handle it as usual.
    return false;
}

} // namespace corvane::test
