#pragma once
// What the benchmarks share: timing through the event loop. A figure is the time from the change
// until the event loop has painted the result, as an application sees it; a change that only
// schedules work would otherwise look free.

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace corvane::bench {

// Counts the paint events that the watched widgets receive.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(const QList<QWidget *> &watched)
    {
        for (QWidget *w : watched) {
            w->installEventFilter(this);
            m_watched.append(w);
        }
    }
    ~PaintWatch() override
    {
        for (const QPointer<QWidget> &w : std::as_const(m_watched))
            if (w)
                w->removeEventFilter(this);
    }
    // True once every watched widget has been painted since the last reset().
    bool allPainted() const { return m_painted.size() == m_watched.size(); }
    void reset() { m_painted.clear(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_painted.contains(o))
            m_painted.append(o);
        return false;
    }

private:
    QList<QPointer<QWidget>> m_watched;
    QList<QObject *> m_painted;
};

// Returns to the event loop until every watched widget has been painted, then lets it finish what
// is still posted (polish, layout). A change that paints nothing is a fault of the benchmark.
inline void untilPainted(PaintWatch &watch, const char *what)
{
    for (int i = 0; i < 1000 && !watch.allPainted(); ++i)
        QCoreApplication::processEvents();
    if (!watch.allPainted()) {
        std::fprintf(stderr, "%s: the event loop painted nothing\n", what);
        std::exit(1);
    }
    QCoreApplication::processEvents();
    watch.reset();
}

using Clock = std::chrono::steady_clock;

// Median of several runs, in seconds; a setup step runs untimed before each.
inline double median(int runs, const std::function<void()> &work, const std::function<void()> &setup = {})
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        if (setup)
            setup();
        const auto start = Clock::now();
        work();
        t.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Median time of a change measured through the event loop: the change, then the event loop until
// the watched widgets are painted.
inline double medianPainted(int runs, PaintWatch &watch, const char *what, const std::function<void()> &change,
                            const std::function<void()> &setup = {})
{
    return median(
        runs,
        [&] {
            change();
            untilPainted(watch, what);
        },
        [&] {
            if (setup)
                setup();
            QCoreApplication::processEvents();
            watch.reset();
        });
}

struct Change
{
    const char *what;
    std::function<void()> run;
};

// Medians of several changes timed in turn, run after run, so that other work on the machine
// weighs on each of them alike. Each is timed through the event loop.
inline std::vector<double> mediansPainted(int runs, PaintWatch &watch, const std::vector<Change> &changes)
{
    std::vector<std::vector<double>> t(changes.size());
    for (int r = 0; r < runs; ++r) {
        for (size_t i = 0; i < changes.size(); ++i) {
            QCoreApplication::processEvents();
            watch.reset();
            const auto start = Clock::now();
            changes[i].run();
            untilPainted(watch, changes[i].what);
            t[i].push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
    }
    std::vector<double> result;
    for (std::vector<double> &v : t) {
        std::sort(v.begin(), v.end());
        result.push_back(v[v.size() / 2]);
    }
    return result;
}

} // namespace corvane::bench
