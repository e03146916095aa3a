#pragma once
// The container every composite control is built from: a widget that paints its own background
// colour, a tiled background picture and a border. A closed container keeps its children to
// itself: the theme walk themes it but does not enter it.

#include "corvane_export.h"
#include <QPixmap>
#include <QWidget>

namespace corvane {

class CORVANE_EXPORT Container : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)

public:
    explicit Container(QWidget *parent = nullptr);

    int BorderColor() const { return m_borderColor; }
    void setBorderColor(int colour);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    // -1: no fill of its own
    int BackColor() const { return m_backColor; }
    void setBackColor(int colour);
    // Background picture, tiled from the top left corner; empty for none.
    QString Picture() const { return m_picture; }
    void setPicture(const QString &fileName);
    // A transparent container paints neither its colour nor its picture.
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    bool isClosedContainer() const { return m_closed; }

protected:
    void setClosedContainer(bool closed) { m_closed = closed; }
    void paintEvent(QPaintEvent *event) override;

private:
    int m_borderColor = 0;
    int m_borderWidth = 1;
    int m_backColor = -1;
    QString m_picture;
    QPixmap m_pixmap;
    qreal m_pixmapRatio = 0;
    bool m_transparent = false;
    bool m_closed = false;
};

} // namespace corvane
