#pragma once
// An image: draws one picture from the shared cache, clipped at its natural size, scaled to fit
// keeping its proportions, or stretched over the whole widget.

#include "corvane_export.h"
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace corvane {

class CORVANE_EXPORT PictureWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture NOTIFY pictureChanged)
    Q_PROPERTY(Mode Stretch READ Stretch WRITE setStretch NOTIFY stretchChanged)

public:
    enum Mode { Clip, KeepProportions, Fill };
    Q_ENUM(Mode)

    explicit PictureWidget(QWidget *parent = nullptr, Mode mode = Clip);
    ~PictureWidget() override;

    QString Picture() const;
    void setPicture(const QString &fileName);
    Mode Stretch() const;
    void setStretch(Mode mode);
    // The picture's size in device-independent pixels (empty when none loads).
    QSize pictureSize() const;

Q_SIGNALS:
    void pictureChanged(const QString &fileName);
    void stretchChanged(corvane::PictureWidget::Mode mode);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QPixmap &currentPixmap() const;

    struct CORVANE_NO_EXPORT Private; // stays inside the library
    std::unique_ptr<Private> d;
};

} // namespace corvane
