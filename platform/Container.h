#pragma once
// The container every composite control is built from: a widget that paints its own background
// colour, a tiled background picture and a border. A closed container keeps its children to
// itself: the theme walk themes it but does not enter it.
//
// Colours are whole numbers blue * 65536 + green * 256 + red (the themes file's form); each has a
// QColor twin, <Name minus "Color">QColor, that reads and writes the same value.

#include "corvane_export.h"
#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace corvane {

class CORVANE_EXPORT Container : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int BorderColor READ BorderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(QColor BorderQColor READ BorderQColor WRITE setBorderQColor NOTIFY borderQColorChanged)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor NOTIFY backColorChanged)
    Q_PROPERTY(QColor BackQColor READ BackQColor WRITE setBackQColor NOTIFY backQColorChanged)
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture NOTIFY pictureChanged)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent NOTIFY transparentChanged)

public:
    explicit Container(QWidget *parent = nullptr);
    ~Container() override;

    int BorderColor() const;
    void setBorderColor(int colour);
    // BorderColor as a QColor (opaque); an invalid colour changes nothing.
    QColor BorderQColor() const;
    void setBorderQColor(const QColor &colour);
    int BorderWidth() const;
    void setBorderWidth(int width);
    // -1: no fill of its own
    int BackColor() const;
    void setBackColor(int colour);
    // BackColor as a QColor: invalid while there is no fill, and an invalid colour removes it.
    QColor BackQColor() const;
    void setBackQColor(const QColor &colour);
    // Background picture, tiled from the top left corner; empty for none.
    QString Picture() const;
    void setPicture(const QString &fileName);
    // A transparent container paints neither its colour nor its picture.
    bool Transparent() const;
    void setTransparent(bool transparent);

    bool isClosedContainer() const;

Q_SIGNALS:
    void borderColorChanged(int colour);
    void borderQColorChanged(const QColor &colour);
    void borderWidthChanged(int width);
    void backColorChanged(int colour);
    void backQColorChanged(const QColor &colour);
    void pictureChanged(const QString &fileName);
    void transparentChanged(bool transparent);

protected:
    void setClosedContainer(bool closed);
    void paintEvent(QPaintEvent *event) override;

private:
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
