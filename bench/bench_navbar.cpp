// Navigation bar costs, as ratios against baselines measured in the same run:
//  - a theme switch of a form holding a bar with 50 panes, against a forced repaint of that form;
//  - adding 1,000 panes: time and memory per pane, with every theme picture decoded once.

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

template <class F>
double bestOf(int rounds, F f)
{
    double best = 1e100;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        best = qMin(best, double(t.nsecsElapsed()));
    }
    return best;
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

    // Theme switch against the repaint floor.
    auto *form = new ThemedForm;
    form->resize(400, 700);
    auto *bar = new ThemedCorvaneNavBar(form);
    bar->resize(220, 680);
    bar->panes()->setPageCount(50);
    form->Show();
    QApplication::processEvents();
    int theme = 1;
    const double switchNs = bestOf(15, [&] {
        manager->setThemeNumber(theme = theme % 6 + 1);
        form->repaint();
    });
    const double repaintNs = bestOf(15, [&] {
        form->update();
        form->repaint();
    });
    printf("theme switch, form with a 50-pane bar: %.2f ms; repaint floor %.2f ms; ratio %.2f\n", switchNs / 1e6,
           repaintNs / 1e6, switchNs / repaintNs);

    // Adding panes.
    auto *form2 = new ThemedForm;
    form2->resize(400, 700);
    auto *big = new ThemedCorvaneNavBar(form2);
    big->resize(220, 680);
    form2->Show();
    QApplication::processEvents();
    const int cacheBefore = PictureCache::size();
    const long rssBefore = rssKiB();
    QElapsedTimer timer;
    timer.start();
    big->panes()->setPageCount(1000);
    const double addNs = double(timer.nsecsElapsed());
    QApplication::processEvents();
    const long rssAfter = rssKiB();
    const int cacheAfter = PictureCache::size();
    // Baseline: the same number of bare containers with three children each.
    auto *plain = new QWidget;
    timer.restart();
    for (int i = 0; i < 1000; ++i) {
        auto *w = new QWidget(plain);
        new QWidget(w);
        new QWidget(w);
        new QWidget(w);
    }
    const double plainNs = double(timer.nsecsElapsed());
    printf("adding 1000 panes: %.1f us per pane, %.1f KiB per pane; bare widget trio %.1f us (ratio %.1f); "
           "cached pictures %d -> %d\n",
           addNs / 1000 / 1e3, double(rssAfter - rssBefore) / 1000, plainNs / 1000 / 1e3, addNs / plainNs,
           cacheBefore, cacheAfter);
    delete plain;
    return 0;
}
