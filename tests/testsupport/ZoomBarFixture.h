#pragma once
// A form holding a zoom bar over the six complete test themes, the test icons, and the pointer's
// leave that a window system delivers when a widget under the pointer hides.

#include "ThemeFixture.h"

#include <QObject>
#include <QRect>

#include <optional>

namespace corvane {
class ThemedForm;
class ZoomImage;
class ZoomNavBar;
} // namespace corvane

namespace corvane::test {

// Test icon i (from 1): twelve pictures in turn, "Mail" first.
QString iconFile(int i);
// The test icon of that name ("Mail", "Contacts", ...).
QString iconFile(const char *name);

class ZoomBarFixture
{
public:
    // A shown form with a zoom bar of the given width at (10, 10), the real pointer off the bar.
    explicit ZoomBarFixture(int width = 600);
    // A form of formSize with the bar at barGeometry, on the form or in a plain container of the
    // form at holder; shown by show(), so that the caller can fill the bar first.
    ZoomBarFixture(QSize formSize, QRect barGeometry, std::optional<QRect> holder = std::nullopt);
    ZoomBarFixture(const ZoomBarFixture &) = delete;
    ZoomBarFixture &operator=(const ZoomBarFixture &) = delete;

    void show();
    // "IISI": icons "Icon<k>" with description "Tip <k>" and separators, in that order.
    bool fill(const QString &kinds);
    // Item k (from 1) as an icon, or nullptr.
    ZoomImage *icon(int k) const;
    QString temp() const;

    ThemeFixture themes{ThemeFixture::WithCompleteThemes}; // before the form: its teardown takes the windows along
    ThemedForm *form = nullptr;
    ZoomNavBar *bar = nullptr;

private:
    void build(QSize formSize, std::optional<QRect> holder);
};

// Under a window system, hiding a widget under the pointer tells it at once that the pointer
// left. The offscreen platform does not; this plays it: whenever the watched widget hides, the
// hit area hears a leave.
class LeaveOnHide : public QObject
{
public:
    LeaveOnHide(QWidget *watched, QWidget *hitArea);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_hitArea;
};

} // namespace corvane::test
