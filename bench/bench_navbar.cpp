// Navigation bar costs, as ratios against baselines measured in the same run, all timed through
// the event loop until the form is painted:
//  - a theme switch of a form holding a bar with 50 panes, against one repaint of that form;
//  - adding 1,000 panes: time and memory per pane against the same widgets as plain QWidgets
//    (same parents, geometry and visibility), with every theme picture decoded once.

#include "BenchSupport.h"

#include "controls/basics/ThemedForm.h"
#include "controls/navbar/CorvaneNavBar.h"
#include "platform/HostWindow.h"
#include "platform/PictureCache.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemesManager.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryDir>

#include <unistd.h>

using namespace corvane;

namespace {

QByteArray gradientPng(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_ARGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c.darker(110));
    p.fillRect(img.rect(), g);
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

void writeThemes(const QString &path)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ThemesData>\n";
    for (int t = 1; t <= 6; ++t)
        xml += "<ThemesHeader><ThemeID>" + QByteArray::number(t) + "</ThemeID><ThemeName>T" + QByteArray::number(t)
            + "</ThemeName></ThemesHeader>\n";
    for (int t = 1; t <= 6; ++t)
        for (int i = 0; i < themeKeyCount(); ++i) {
            const ThemeKey &k = themeKeys()[i];
            QByteArray image, value = "0";
            if (k.kind == MemberKind::Picture)
                image = gradientPng(16, 32, QColor::fromHsv((t * 50 + i * 5) % 360, 120, 220)).toBase64();
            else if (k.kind == MemberKind::Colour)
                value = QByteArray::number(t * 1000 + i);
            xml += "<ThemesDetails><ThemeID>" + QByteArray::number(t) + "</ThemeID><MemberName>" + k.member
                + "</MemberName><MemberValue>" + value + "</MemberValue><MemberImage>" + image
                + "</MemberImage></ThemesDetails>\n";
        }
    xml += "</ThemesData>\n";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(xml);
}

long rssKiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*.warning=false"));
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    writeThemes(dir.filePath(QStringLiteral("Themes.xml")));
    HostWindow::instance()->show();
    ThemesManager *manager = ThemesManager::ensure();

    // Theme switch against one repaint of the same form.
    auto *form = new ThemedForm;
    form->resize(400, 700);
    auto *bar = new ThemedCorvaneNavBar(form);
    bar->resize(220, 680);
    bar->panes()->setPageCount(50);
    form->Show();
    bench::PaintWatch watch({form, bar});
    bench::untilPainted(watch, "first showing");
    int theme = 1;
    const std::vector<double> t =
        bench::mediansPainted(21, watch,
                              {{"switch", [&] { manager->setThemeNumber(theme = theme % 6 + 1); }},
                               {"repaint", [&] { form->update(); }}});
    const double switchS = t[0], repaintS = t[1];
    printf("theme switch, form with a 50-pane bar: %.2f ms; one repaint of the form %.2f ms; ratio %.2f\n",
           switchS * 1e3, repaintS * 1e3, switchS / repaintS);

    // Adding panes.
    auto *form2 = new ThemedForm;
    form2->resize(400, 700);
    auto *big = new ThemedCorvaneNavBar(form2);
    big->resize(220, 680);
    form2->Show();
    bench::PaintWatch watch2({form2, big});
    bench::untilPainted(watch2, "second form");
    const QList<QWidget *> widgetsBefore = big->findChildren<QWidget *>();
    const int cacheBefore = PictureCache::size();
    const long rssBefore = rssKiB();
    QElapsedTimer timer;
    timer.start();
    big->panes()->setPageCount(1000);
    bench::untilPainted(watch2, "adding panes");
    const double addNs = double(timer.nsecsElapsed());
    const long rssAfter = rssKiB();
    const int cacheAfter = PictureCache::size();

    // Baseline: the widgets the panes added, as plain QWidgets with the same parents, geometry and
    // visibility, added to a shown form of the same size and painted.
    struct Shape
    {
        int parent; // index into shapes, or -1 for the bar
        QRect geometry;
        bool hidden;
    };
    std::vector<Shape> shapes;
    QHash<QObject *, int> indexOf;
    int shown = 0;
    for (QWidget *w : big->findChildren<QWidget *>()) {
        if (widgetsBefore.contains(w))
            continue;
        indexOf.insert(w, int(shapes.size()));
        shapes.push_back({indexOf.value(w->parentWidget(), -1), w->geometry(), w->isHidden()});
        shown += w->isHidden() ? 0 : 1;
    }
    const int added = int(shapes.size());
    auto *plainForm = new QWidget;
    plainForm->resize(400, 700);
    auto *plainBar = new QWidget(plainForm);
    plainBar->setGeometry(big->geometry());
    HostWindow::instance()->openForm(plainForm, true);
    bench::PaintWatch watch3({plainForm, plainBar});
    bench::untilPainted(watch3, "plain form");
    const long rssPlainBefore = rssKiB();
    timer.restart();
    {
        std::vector<QWidget *> made(shapes.size());
        for (size_t i = 0; i < shapes.size(); ++i) {
            const Shape &sh = shapes[i];
            auto *w = new QWidget(sh.parent < 0 ? plainBar : made[size_t(sh.parent)]);
            w->setGeometry(sh.geometry);
            if (!sh.hidden)
                w->show();
            made[i] = w;
        }
        plainBar->update();
        bench::untilPainted(watch3, "plain widgets");
    }
    const double plainNs = double(timer.nsecsElapsed());
    const long rssPlainAfter = rssKiB();
    printf("adding 1000 panes (%d widgets, %d not hidden): %.1f us and %.1f KiB per pane; the same widgets as plain "
           "QWidgets %.1f us and %.1f KiB per pane (ratio %.1f time, %.1f memory); cached pictures %d -> %d\n",
           added, shown, addNs / 1000 / 1e3, double(rssAfter - rssBefore) / 1000, plainNs / 1000 / 1e3,
           double(rssPlainAfter - rssPlainBefore) / 1000, addNs / plainNs,
           double(rssAfter - rssBefore) / qMax(1.0, double(rssPlainAfter - rssPlainBefore)), cacheBefore, cacheAfter);
    return 0;
}
