#pragma once
// clazy:excludeall=qproperty-without-notify
// Internal parts: their properties serve access by name inside the library and the tests; nothing
// outside binds to them, so they send no change signals (every public property does).
// A line: a one-pixel horizontal (or vertical) rule in one colour.
#include <QWidget>

namespace corvane {

class LineWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int BorderColor READ BorderColor WRITE setBorderColor)
public:
    explicit LineWidget(QWidget *parent = nullptr);
    int BorderColor() const { return m_colour; }
    void setBorderColor(int colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_colour = 0;
};

} // namespace corvane
