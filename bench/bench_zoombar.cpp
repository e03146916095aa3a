// Zoom bar hover, the control's hot path, with twelve icons (48 px, @2x sources), the pointer
// moved by real events (a leave for the icon it leaves, an enter and a mouse move for the one it
// reaches, sent as the window would), each figure beside the floor of one repaint of the bar's
// area through the event loop, measured in the same run:
//  - rescales: how many pictures the bar scaled in the first pass of the pointer along the row,
//    and in the passes after it (every picture, size and pixel ratio is scaled once);
//  - one step of the pointer to the next icon (the events, the state, the layout of both rows
//    twice, the balloon tip's settings), unpainted and then through the event loop until the bar
//    is painted;
//  - heap per icon (the icon with its reflection, added by AddButton, shown and painted) against a
//    QToolButton with the same picture as its QIcon and a QLabel with the description, shown and
//    painted in a window of the same size (the items that do not fit painted once each too).
//
//   bench_zoombar [passes=N] [items=N]        (QT_SCALE_FACTOR=2 for high density)

#include "BenchSupport.h"
#include "controls/basics/ThemedForm.h"
#include "controls/zoombar/ZoomNavBar.h"
#include "controls/zoombar/ZoomNavBar_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureCache_p.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>

using namespace corvane;

namespace {
const char *const kIcons[] = {"Mail", "Calendar", "Contacts", "Notes", "Tasks", "Files",
                              "Search", "Settings", "Music", "Photos", "Chat", "Trash"};
constexpr int kIconCount = int(sizeof(kIcons) / sizeof(kIcons[0]));

QString iconFile(int i)
{
    return QStringLiteral(CORVANE_BENCH_ICONS "/%1.png").arg(QLatin1String(kIcons[i % kIconCount]));
}

// Bytes in use on the heap (small blocks and mapped ones).
long long heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return (long long)(m.uordblks + m.hblkhd);
}

// A shown form of the bench's size holding a zoom bar of the given icons (the pictures in turn).
struct ZoomForm {
    ThemedForm *form = new ThemedForm;

    explicit ZoomForm(int items)
    {
        form->resize(900, 300);
        auto *bar = new ThemedZoomNavBar(form);
        bar->setGeometry(10, 10, 860, bar->height());
        form->Show();
        for (int i = 0; i < items; ++i)
            bar->AddButton(QStringLiteral("Icon%1").arg(i + 1), QString::fromLatin1(kIcons[i % kIconCount]),
                           iconFile(i));
        QApplication::processEvents();
        // The bar shows only the icons that fit; every other one is painted once too.
        for (int k = 1; k <= bar->itemCount(); ++k) {
            bar->item(k)->grab();
            if (QWidget *twin = bar->twin(k))
                twin->grab();
        }
    }
    ~ZoomForm()
    {
        delete (form->parentWidget() ? form->parentWidget() : static_cast<QWidget *>(form));
        QApplication::processEvents();
    }
};

// The same row in plain Qt: a QToolButton with the picture as its icon and a QLabel with the
// description for each item, in a window of the same size.
struct PlainForm {
    QWidget *form = new QWidget;

    explicit PlainForm(int items)
    {
        form->resize(900, 300);
        for (int i = 0; i < items; ++i) {
            auto *button = new QToolButton(form);
            button->setIcon(QIcon(iconFile(i)));
            button->setIconSize(QSize(48, 48));
            button->setGeometry(10 + (i % 16) * 54, 10 + (i / 16 % 4) * 70, 54, 54);
            auto *label = new QLabel(QString::fromLatin1(kIcons[i % kIconCount]), form);
            label->setGeometry(button->x(), button->y() + 54, 54, 16);
        }
        form->show();
        QApplication::processEvents();
        for (QWidget *w : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            w->grab(); // as the zoom bar's icons, every item painted once more
    }
    ~PlainForm()
    {
        delete form;
        QApplication::processEvents();
    }
};

template <class Form>
double heapPerItem(int items)
{
    delete new Form(8); // what the first of its kind loads once (style, fonts, pictures)
    const long long before = heapBytes();
    auto *f = new Form(items);
    const long long after = heapBytes();
    delete f;
    return double(after - before) / items;
}
}

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        // A screen wide enough for the whole bar also at QT_SCALE_FACTOR=2: icons off the screen
        // are never painted, and would not count.
        QFile config(dir.filePath(QStringLiteral("screen.json")));
        config.open(QIODevice::WriteOnly);
        config.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2400, "height": 1200,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    }
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*.warning=false\nqt.qpa.*=false"));
    QDir::setCurrent(dir.path());
    int passes = 30;
    int items = 200;
    for (const QString &a : app.arguments().mid(1))
        if (a.startsWith(QLatin1String("passes=")))
            passes = qMax(3, a.mid(7).toInt());
        else if (a.startsWith(QLatin1String("items=")))
            items = qMax(1, a.mid(6).toInt());

    HostWindow::instance()->show();
    ThemesManager::ensure();
    auto *form = new ThemedForm;
    form->resize(900, 300);
    auto *bar = new ThemedZoomNavBar(form);
    bar->setGeometry(10, 10, 860, bar->height());
    form->Show();
    for (const char *name : kIcons)
        bar->AddButton(QString::fromLatin1(name), QString::fromLatin1(name),
                       QStringLiteral(CORVANE_BENCH_ICONS "/%1.png").arg(QLatin1String(name)));
    QApplication::processEvents();
    const int n = bar->itemCount();
    const qreal dpr = bar->devicePixelRatioF();

    bench::PaintWatch watch({bar});
    int k = 0;
    // The pointer leaves the icon it is on and reaches the next one, at its middle.
    const auto next = [&] {
        auto *icon = bar->item(k % n + 1);
        if (QWidget *last = bar->item((k + n - 1) % n + 1)) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(last, &leave);
        }
        const QPointF local(icon->width() / 2.0, icon->height() / 2.0);
        const QPointF scene = icon->mapTo(icon->window(), local);
        const QPointF global = icon->mapToGlobal(local);
        QEnterEvent enter(local, scene, global);
        QApplication::sendEvent(icon, &enter);
        QMouseEvent move(QEvent::MouseMove, local, scene, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(icon, &move);
        ++k;
    };

    // Rescales along the row: the first pass, then the later ones.
    const quint64 before = PictureCache::scaleCount();
    for (int i = 0; i < n; ++i) {
        next();
        bench::untilPainted(watch, "first pass");
    }
    const quint64 firstPass = PictureCache::scaleCount() - before;
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < n; ++i) {
            next();
            bench::untilPainted(watch, "later pass");
        }
    const quint64 laterPasses = PictureCache::scaleCount() - before - firstPass;

    // The floor: one repaint of the same bar's area, nothing changed, through the event loop.
    const std::vector<double> t = bench::mediansPainted(
        passes, watch, {{"repaint", [&] { form->update(bar->geometry()); }}, {"enter", next}});
    const double floor = t[0], painted = t[1];
    const double enter = bench::median(passes, [&] {
        for (int i = 0; i < n; ++i)
            next();
    }) / n;
    QApplication::processEvents();

    printf("zoom bar with %d icons at device pixel ratio %.0f:\n", n, dpr);
    printf("  rescales: first pass %llu, next two passes %llu\n", static_cast<unsigned long long>(firstPass),
           static_cast<unsigned long long>(laterPasses));
    printf("  floor, one repaint of the bar's area of the form through the event loop: %.3f ms\n", floor * 1e3);
    printf("  one step to the next icon (leave, enter and move events: state, two layouts of both rows, tip), "
           "unpainted: %.4f ms; ratio %.2f\n", enter * 1e3, enter / floor);
    printf("  the same step painted through the event loop: %.3f ms; ratio %.2f\n", painted * 1e3, painted / floor);
    fflush(stdout);
    delete form->parentWidget();
    QApplication::processEvents();

    const double iconHeap = heapPerItem<ZoomForm>(items);
    const double plainHeap = heapPerItem<PlainForm>(items);
    printf("  heap per icon with its reflection (%d icons): %.1f KiB; QToolButton with its QIcon and a QLabel "
           "%.1f KiB; ratio %.2f\n", items, iconHeap / 1024, plainHeap / 1024, iconHeap / plainHeap);
    fflush(stdout);
    return firstPass == 0 ? 1 : 0; // no picture scaled: the pointer never reached an icon
}
