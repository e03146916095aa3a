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

/// The widget every composite control is built from: it paints its own background colour, a tiled
/// background picture and a border. A closed container keeps its children to itself: the theme walk
/// themes it but does not enter it.
///
/// Colours are whole numbers blue * 65536 + green * 256 + red; each has a QColor twin that reads
/// and writes the same value.
class CORVANE_EXPORT Container : public QWidget
{
    Q_OBJECT
    /// The border's colour (whole number); 0 (black) at the start.
    Q_PROPERTY(int BorderColor READ BorderColor WRITE setBorderColor NOTIFY borderColorChanged)
    /// BorderColor as an opaque QColor; an invalid colour changes nothing.
    Q_PROPERTY(QColor BorderQColor READ BorderQColor WRITE setBorderQColor NOTIFY borderQColorChanged)
    /// The border's width in pixels (1 at the start); 0 draws none.
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
    /// The background colour (whole number); -1 for no fill of its own.
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor NOTIFY backColorChanged)
    /// BackColor as a QColor: invalid while there is no fill; an invalid colour removes the fill.
    Q_PROPERTY(QColor BackQColor READ BackQColor WRITE setBackQColor NOTIFY backQColorChanged)
    /// The background picture's file, tiled from the top left corner; empty for none.
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture NOTIFY pictureChanged)
    /// Whether the container paints neither its colour nor its picture (the border still shows).
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent NOTIFY transparentChanged)

public:
    /// Makes an empty container: no fill, no picture, a black border one pixel wide.
    explicit Container(QWidget *parent = nullptr);
    /// Destroys the container and its children.
    ~Container() override;

    /// Returns the BorderColor property.
    int BorderColor() const;
    /// Sets the BorderColor property.
    void setBorderColor(int colour);
    /// BorderColor as a QColor (opaque); an invalid colour changes nothing.
    QColor BorderQColor() const;
    /// Sets the BorderQColor property.
    void setBorderQColor(const QColor &colour);
    /// Returns the BorderWidth property.
    int BorderWidth() const;
    /// Sets the BorderWidth property.
    void setBorderWidth(int width);
    /// -1: no fill of its own
    int BackColor() const;
    /// Sets the BackColor property.
    void setBackColor(int colour);
    /// BackColor as a QColor: invalid while there is no fill, and an invalid colour removes it.
    QColor BackQColor() const;
    /// Sets the BackQColor property.
    void setBackQColor(const QColor &colour);
    /// Background picture, tiled from the top left corner; empty for none.
    QString Picture() const;
    /// Sets the Picture property.
    void setPicture(const QString &fileName);
    /// A transparent container paints neither its colour nor its picture.
    bool Transparent() const;
    /// Sets the Transparent property.
    void setTransparent(bool transparent);

    /// Whether the theme walk stops at this container (its own ChangeTheme() themes its children).
    bool isClosedContainer() const;

Q_SIGNALS:
    /// Sent when BorderColor changes, with the new value.
    void borderColorChanged(int colour);
    /// Sent when BorderQColor changes, with the new value.
    void borderQColorChanged(const QColor &colour);
    /// Sent when BorderWidth changes, with the new value.
    void borderWidthChanged(int width);
    /// Sent when BackColor changes, with the new value.
    void backColorChanged(int colour);
    /// Sent when BackQColor changes, with the new value.
    void backQColorChanged(const QColor &colour);
    /// Sent when Picture changes, with the new value.
    void pictureChanged(const QString &fileName);
    /// Sent when Transparent changes, with the new value.
    void transparentChanged(bool transparent);

protected:
    /// Marks the container as closed to the theme walk (see isClosedContainer()).
    void setClosedContainer(bool closed);
    /// Paints the fill, the tiled picture and the border.
    void paintEvent(QPaintEvent *event) override;

private:
    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
