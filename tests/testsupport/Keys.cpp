/*
 * Turns a line of key names into press and release events sent to a widget. pressKeys splits the
 * text into tokens, parses each into a key with its modifiers and passes it to holdKey, which
 * sends the press, the repeats and the release. Both follow the given widget through a QPointer,
 * since a key may delete it halfway.
 */
#include "Keys.h"

#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace corvane::test {

void pressKeys(QWidget *widget, const QString &keys)
{
    const QPointer<QWidget> given(widget);
    for (const QString &token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (widget && !given)
            return; // a key deleted it
        const qsizetype star = token.indexOf(QLatin1Char('*'));
        const QKeyCombination k = QKeySequence::fromString(star < 0 ? token : token.left(star))[0];
        holdKey(widget, k.key(), k.keyboardModifiers(), star < 0 ? 1 : token.mid(star + 1).toInt());
    }
}

void holdKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers, int presses)
{
    const QPointer<QWidget> given(widget);
    // Without a widget every event goes where the focus is at that moment, as the keyboard's do.
    const auto target = [&]() -> QWidget * { return widget ? given.data() : QApplication::focusWidget(); };
    if (QWidget *w = target())
        QTest::keyPress(w, key, modifiers);
    // Starts at 1 because the first press is already sent; the target is looked up before each
    // event, as the last one may have moved the focus.
    for (int i = 1; i < presses; ++i) {
        if (QWidget *w = target())
            QTest::simulateEvent(w, false, key, modifiers, QString(), true);
        if (QWidget *w = target())
            QTest::simulateEvent(w, true, key, modifiers, QString(), true);
    }
    if (QWidget *w = target())
        QTest::keyRelease(w, key, modifiers);
}

} // namespace corvane::test
