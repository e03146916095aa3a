#pragma once
// An image: draws one picture from the shared cache, clipped at its natural size, scaled to fit
// keeping its proportions, or stretched over the whole widget.

#include "corvane_export.h"
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace corvane {

/// An image: draws one picture from the shared picture cache, clipped at its natural size, scaled to
/// fit keeping its proportions, or stretched over the whole widget.
class CORVANE_EXPORT PictureWidget : public QWidget
{
    Q_OBJECT
    /// The picture's file; empty for none.
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture NOTIFY pictureChanged)
    /// How the picture fills the widget.
    Q_PROPERTY(Mode Stretch READ Stretch WRITE setStretch NOTIFY stretchChanged)

public:
    /// How the picture is drawn: Clip at its natural size from the top left corner, KeepProportions
    /// scaled to fit and centred, Fill stretched over the whole widget.
    enum Mode { Clip, KeepProportions, Fill };
    Q_ENUM(Mode)

    /// Makes an image without a picture, drawn in mode.
    explicit PictureWidget(QWidget *parent = nullptr, Mode mode = Clip);
    /// Destroys the image.
    ~PictureWidget() override;

    /// Returns the Picture property.
    QString Picture() const;
    /// Sets the Picture property.
    void setPicture(const QString &fileName);
    /// Returns the Stretch property.
    Mode Stretch() const;
    /// Sets the Stretch property.
    void setStretch(Mode mode);
    /// The picture's size in device-independent pixels (empty when none loads).
    QSize pictureSize() const;

Q_SIGNALS:
    /// Sent when Picture changes, with the new value.
    void pictureChanged(const QString &fileName);
    /// Sent when Stretch changes, with the new value.
    void stretchChanged(corvane::PictureWidget::Mode mode);

protected:
    /// Draws the picture as Stretch says.
    void paintEvent(QPaintEvent *event) override;

private:
    const QPixmap &currentPixmap() const;

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
