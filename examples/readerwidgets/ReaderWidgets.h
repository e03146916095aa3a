#pragma once
// Two widgets of Qt's that a screen reader meets badly under Qt 6.4 with Orca 43, mended for the
// programs of this tree (the gallery and the theme editor both use them). Qt only: they take none
// of the controls' headers, so a program that links the controls' shared library and a test that
// links their static twin use the same copy.
//
// - TextField: a QLineEdit entered by the keyboard selects its text inside its focus-in event, so
//   Qt reports the selection and the caret before it reports the focus; Orca takes the field as
//   its place from the caret without speaking it and ignores the focus that follows. TextField
//   selects on the next turn instead, after the focus has been told.
// - LinkLabel: a QLabel holding one link. A QLabel with a link keeps a second Tab to move from
//   itself to the link (with no event a reader hears), follows the link on Return only from
//   there, and reads as a label. LinkLabel is one Tab stop, follows on Return and keypad Enter,
//   frames itself when Tab brought the focus, and reads as a Link with a press action.

#include <QLabel>
#include <QLineEdit>

namespace readerwidgets {

class TextField : public QLineEdit
{
public:
    explicit TextField(QWidget *parent = nullptr);
    explicit TextField(const QString &text, QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
};

class LinkLabel : public QLabel
{
public:
    // The link's caption, shown as the label's one link and read as the link's name.
    LinkLabel(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    // Emits linkActivated, as a click on the link does.
    void follow();

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_caption;
    bool m_byKeyboard = false;
};

} // namespace readerwidgets
