#pragma once
// clazy:excludeall=qproperty-without-notify
// Internal parts: their properties serve access by name inside the library and the tests; nothing
// outside binds to them, so they send no change signals (every public property does).
// A label whose text is drawn turned by 90 degrees (reading upwards) or 270 (reading downwards).

#include <QWidget>

namespace corvane {

class RotatedLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int Rotation READ Rotation WRITE setRotation)

public:
    explicit RotatedLabel(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &text);
    int ForeColor() const { return m_foreColor; }
    void setForeColor(int colour);
    int Rotation() const { return m_rotation; }
    void setRotation(int degrees); // 90 or 270

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    int m_foreColor = 0;
    int m_rotation = 270;
};

} // namespace corvane
