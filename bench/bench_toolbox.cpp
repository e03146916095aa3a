// Toolbox costs with the shipped themes, each printed as a ratio against Qt's QToolBox holding the
// same page widgets in a form of the same size, measured in the same run:
//  - adding n pages to a shown toolbox, n = 250, 500, 1,000: time per page, from the first add
//    until the event loop has painted the box (a per-page time that stays flat is a linear cost);
//  - switching pages at 1,000 pages by a mouse click on a title (events sent to the title, then
//    the event loop until the page that opened is painted): to the next page, and between the
//    first and the last page (every title in between moves).
//
//   bench_toolbox [runs=15]
//   bench_toolbox add=N | switch=N | next=N   (ours alone, for callgrind: 20 clicks between the
//   first and the last page, or 20 to the next page from the middle; qswitch=N and qnext=N make the
//   same clicks on QToolBox)
//     valgrind --tool=callgrind --toggle-collect='*addPages*' bench/bench_toolbox add=1000
//     valgrind --tool=callgrind --toggle-collect='*switchPages*' bench/bench_toolbox switch=1000

#include "BenchSupport.h"
#include "BenchThemes.h"
#include "controls/basics/ThemedForm.h"
#include "controls/toolbox/ToolBox.h"
#include "platform/HitArea_p.h"
#include "platform/HostWindow.h"
#include "theme/ThemesManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>

#include <cstdio>
#include <unistd.h>

using namespace corvane;
using bench::Clock;

namespace {

const QSize kBox(260, 640);

// One page as an application would hand it over: a caption, a label, a line edit, a check box.
QWidget *makePage(int n)
{
    auto *page = new QWidget;
    page->setWindowTitle(QStringLiteral("Page %1").arg(n));
    (new QLabel(QStringLiteral("Settings of page %1").arg(n), page))->setGeometry(8, 8, 200, 20);
    (new QLineEdit(page))->setGeometry(8, 32, 200, 24);
    (new QCheckBox(QStringLiteral("Enabled"), page))->setGeometry(8, 62, 200, 20);
    return page;
}

// A shown form of the same size for either toolbox; the form goes with its window.
struct Form {
    ThemedForm *form = new ThemedForm;
    Form() { form->resize(kBox.width() + 40, kBox.height() + 40); }
    ~Form()
    {
        delete (form->parentWidget() ? form->parentWidget() : static_cast<QWidget *>(form));
        QApplication::processEvents();
    }
    void show()
    {
        form->Show();
        QApplication::processEvents();
    }
};

// The two toolboxes behind one face.
struct Subject {
    virtual ~Subject() = default;
    virtual QWidget *widget() = 0;
    virtual void add(QWidget *page) = 0;
    virtual int count() = 0;
    virtual int current() = 0;             // 1-based
    virtual QWidget *clickTarget(int n) = 0; // what a click on page n's title goes to
    virtual QWidget *page(int n) = 0;
};

struct Ours : Subject {
    ToolBox *box;
    explicit Ours(QWidget *parent) : box(new ThemedToolBox)
    {
        box->setParent(parent);
        box->setGeometry(10, 10, kBox.width(), kBox.height());
    }
    QWidget *widget() override { return box; }
    void add(QWidget *page) override { box->addPage(page); }
    int count() override { return box->panes()->PageCount(); }
    int current() override { return box->ActivePage(); }
    QWidget *clickTarget(int n) override { return box->title(n)->shpClickHandler(); }
    QWidget *page(int n) override { return box->pageWidget(n); }
};

struct Qts : Subject {
    QToolBox *box;
    explicit Qts(QWidget *parent) : box(new QToolBox(parent)) { box->setGeometry(10, 10, kBox.width(), kBox.height()); }
    QWidget *widget() override { return box; }
    void add(QWidget *page) override { box->addItem(page, page->windowTitle()); }
    int count() override { return box->count(); }
    int current() override { return box->currentIndex() + 1; }
    QWidget *clickTarget(int n) override
    {
        // The tab buttons are the toolbox's button children, in page order.
        const QList<QAbstractButton *> buttons = box->findChildren<QAbstractButton *>(
            QStringLiteral("qt_toolbox_toolboxbutton"), Qt::FindDirectChildrenOnly);
        return buttons.value(n - 1);
    }
    QWidget *page(int n) override { return box->widget(n - 1); }
};

// Counts the paints of a toolbox's area: of the box itself or of anything on it (a box covered by
// opaque rows gets no paint event of its own while its rows are drawn), the same for both toolboxes.
class AreaWatch : public QObject
{
public:
    explicit AreaWatch(QWidget *box) : m_box(box) { qApp->installEventFilter(this); }
    ~AreaWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!painted && e->type() == QEvent::Paint && o->isWidgetType())
            painted = o == m_box || m_box->isAncestorOf(static_cast<QWidget *>(o));
        return false;
    }

private:
    QWidget *m_box;
};

// Asks for the whole area of a box to be drawn again: the box, and the children in view that paint
// themselves opaque, which an update of the box does not reach (the others it repaints anyway).
void updateArea(QWidget *box)
{
    box->update();
    for (QObject *o : box->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w->testAttribute(Qt::WA_OpaquePaintEvent) && !w->isHidden()
            && w->geometry().intersects(box->rect()))
            w->update();
}

// Returns to the event loop until the area is painted, then lets it finish what is still posted.
void untilPainted(AreaWatch &watch, const char *what)
{
    for (int i = 0; i < 1000 && !watch.painted; ++i)
        QApplication::processEvents();
    if (!watch.painted) {
        std::fprintf(stderr, "%s: the event loop painted nothing\n", what);
        std::exit(1);
    }
    QApplication::processEvents();
    watch.painted = false;
}

template <class S>
Q_NEVER_INLINE void addPages(S &s, const QList<QWidget *> &pages)
{
    for (QWidget *p : pages)
        s.add(p);
}

// Seconds per page: n pages added, then the event loop until the box is painted.
template <class S>
double addingPerPage(int n)
{
    Form f;
    S s(f.form);
    f.show();
    QList<QWidget *> pages;
    for (int i = 1; i <= n; ++i)
        pages.append(makePage(i));
    AreaWatch watch(s.widget());
    const auto start = Clock::now();
    addPages(s, pages);
    untilPainted(watch, "adding pages");
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    if (s.count() != n) {
        std::fprintf(stderr, "the toolbox holds %d pages, not %d\n", s.count(), n);
        std::exit(1);
    }
    return t / n;
}

// One click on page n's title, then the event loop until the box is painted. At 1,000 pages neither
// toolbox has room left for the open page, and what changes on the screen may be off it: the box's
// area is repainted after every click, the same for both (the floor below is that repaint alone).
template <class S>
Q_NEVER_INLINE void switchPages(S &s, int n)
{
    QWidget *target = s.clickTarget(n);
    AreaWatch watch(s.widget());
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(20, target->height() / 2));
    updateArea(s.widget());
    untilPainted(watch, "page switch");
    if (s.current() != n) {
        std::fprintf(stderr, "the click opened page %d, not %d\n", s.current(), n);
        std::exit(1);
    }
}

struct Switches {
    double next = 0, far = 0, floor = 0;
};

template <class S>
S *filled(Form &f, int pages)
{
    auto *s = new S(f.form);
    f.show();
    for (int i = 1; i <= pages; ++i)
        s->add(makePage(i));
    QApplication::processEvents();
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.*.warning=false\nqt.qpa.*=false"));
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    bench::useShippedThemes(dir.filePath(QStringLiteral("Themes.xml")));
    HostWindow::instance()->resize(kBox.width() + 200, kBox.height() + 200);
    HostWindow::instance()->show();
    ThemesManager::ensure();

    int runs = 15;
    for (const QString &a : app.arguments().mid(1)) {
        if (a.startsWith(QLatin1String("runs="))) {
            runs = qMax(3, a.mid(5).toInt());
        } else if (a.startsWith(QLatin1String("add="))) {
            const double t = addingPerPage<Ours>(a.mid(4).toInt());
            std::printf("adding %d pages: %.1f us per page\n", a.mid(4).toInt(), t * 1e6);
            std::fflush(stdout);
            _exit(0);
        } else if (const QString mode = a.section(QLatin1Char('='), 0, 0);
                   mode == QLatin1String("switch") || mode == QLatin1String("next")
                   || mode == QLatin1String("qswitch") || mode == QLatin1String("qnext")) {
            const bool next = mode.endsWith(QLatin1String("next"));
            const auto run = [next](auto *s) {
                int at = s->count() / 2;
                if (next)
                    switchPages(*s, at);
                for (int i = 0; i < 20; ++i)
                    switchPages(*s, next ? ++at : i % 2 ? 1 : s->count());
            };
            Form f;
            const int n = a.section(QLatin1Char('='), 1).toInt();
            if (mode.startsWith(QLatin1Char('q')))
                run(filled<Qts>(f, n));
            else
                run(filled<Ours>(f, n));
            std::fflush(stdout);
            _exit(0);
        }
    }

    std::printf("toolbox against QToolBox, the same page widgets, %dx%d, shipped themes (medians of %d runs)\n",
                kBox.width(), kBox.height(), runs);
    std::printf("\nAdding pages, then painted, per page\n");
    for (int n : {250, 500, 1000}) {
        std::vector<double> ours, qts;
        for (int r = 0; r < qMax(3, runs / 3); ++r) {
            ours.push_back(addingPerPage<Ours>(n));
            qts.push_back(addingPerPage<Qts>(n));
        }
        std::sort(ours.begin(), ours.end());
        std::sort(qts.begin(), qts.end());
        const double o = ours[ours.size() / 2], q = qts[qts.size() / 2];
        std::printf("  %5d pages: ToolBox %8.1f us, QToolBox %8.1f us; ratio %5.2f x\n", n, o * 1e6, q * 1e6, o / q);
    }

    std::printf("\nA page switch at 1000 pages (a click on a title, painted)\n");
    Switches ours, qts;
    {
        auto measure = [&](auto *s, Switches &out) {
            // To the next page, along the pages from the middle.
            const int first = s->count() / 2;
            switchPages(*s, first);
            int at = first;
            out.next = bench::median(runs, [&] { switchPages(*s, ++at); });
            switchPages(*s, 1);
            bool last = false;
            out.far = bench::median(runs, [&] { switchPages(*s, (last = !last) ? s->count() : 1); });
            AreaWatch watch(s->widget());
            out.floor = bench::median(
                runs,
                [&] {
                    updateArea(s->widget());
                    untilPainted(watch, "repaint");
                },
                [&] {
                    QApplication::processEvents();
                    watch.painted = false;
                });
        };
        Form fo;
        Ours *o = filled<Ours>(fo, 1000);
        measure(o, ours);
        delete o;
        Form fq;
        Qts *q = filled<Qts>(fq, 1000);
        measure(q, qts);
        delete q;
    }
    std::printf("  to the next page:        ToolBox %7.3f ms, QToolBox %7.3f ms; ratio %5.2f x\n", ours.next * 1e3,
                qts.next * 1e3, ours.next / qts.next);
    std::printf("  first <-> last page:     ToolBox %7.3f ms, QToolBox %7.3f ms; ratio %5.2f x\n", ours.far * 1e3,
                qts.far * 1e3, ours.far / qts.far);
    std::printf("  floor, one repaint of the box: ToolBox %7.3f ms, QToolBox %7.3f ms\n", ours.floor * 1e3,
                qts.floor * 1e3);
    std::fflush(stdout);
    return 0;
}
