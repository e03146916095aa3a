#include "Keys.h"

#include <QKeySequence>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace corvane::test {

void pressKeys(QWidget *widget, const QString &keys)
{
    const QPointer<QWidget> target(widget);
    for (const QString &token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!target)
            return;
        const qsizetype star = token.indexOf(QLatin1Char('*'));
        const QKeyCombination k = QKeySequence::fromString(star < 0 ? token : token.left(star))[0];
        if (star < 0)
            QTest::keyClick(widget, k.key(), k.keyboardModifiers());
        else
            holdKey(widget, k.key(), k.keyboardModifiers(), token.mid(star + 1).toInt());
    }
}

void holdKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers, int presses)
{
    const QPointer<QWidget> target(widget);
    QTest::keyPress(widget, key, modifiers);
    for (int i = 1; i < presses && target; ++i) {
        QTest::simulateEvent(widget, false, key, modifiers, QString(), true);
        if (target)
            QTest::simulateEvent(widget, true, key, modifiers, QString(), true);
    }
    if (target)
        QTest::keyRelease(widget, key, modifiers);
}

} // namespace corvane::test
