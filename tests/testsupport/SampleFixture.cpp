/*
 * Lets a test work modal dialogs and lists without a person at the screen. ModalDriver polls from
 * a timer, which goes on firing inside the loop that exec() runs, and hands the first modal
 * QDialog it sees to the action. The other helpers open a form with a counting control and click
 * list rows.
 */
#include "SampleFixture.h"

#include "platform/HostWindow.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <QtTest>

namespace corvane::test {

namespace {
constexpr int kPollMs = 10;
// At 10 ms a poll this is about ten seconds.
constexpr int kGiveUpPolls = 1000;
} // namespace

ModalDriver::ModalDriver(Action act) : m_act(std::move(act))
{
    auto *timer = new QTimer;
    timer->setInterval(kPollMs);
    QObject::connect(timer, &QTimer::timeout, timer, [this] { poll(); });
    timer->start();
    m_timer = timer;
}

ModalDriver::~ModalDriver() { delete m_timer.data(); }

void ModalDriver::stop()
{
    if (auto *timer = qobject_cast<QTimer *>(m_timer.data())) {
        timer->stop();
        // poll() calls this from the timer's own signal, so the deletion must wait.
        timer->deleteLater();
    }
}

void ModalDriver::poll()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog) {
        if (++m_polls > kGiveUpPolls)
            stop();
        return;
    }
    stop(); // once only, also when act opens a dialog of its own
    if (!m_ran) {
        m_ran = true;
        // The action may delete the dialog; the guard then turns null.
        QPointer<QDialog> guard(dialog);
        m_act(dialog);
        if (guard && guard->isVisible())
            guard->reject();
    }
}

RethemeCounter *openCountingForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("CountingForm"));
    auto *counter = new RethemeCounter(form);
    counter->setObjectName(QStringLiteral("counter"));
    HostWindow::instance()->openForm(form);
    return counter;
}

void clickRow(QListWidget *list, int row, bool twice)
{
    QListWidgetItem *item = list->item(row);
    QVERIFY(item);
    // A row scrolled out of view has no clickable place in the viewport.
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) {
        // As a window system sends it: the second press comes as the double-click.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }
}

} // namespace corvane::test
