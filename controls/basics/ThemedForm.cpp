/*
 * Keeps one picture stretched behind a form's contents and changes it with the theme. The
 * constructor creates the picture, Init fits it to the form and anchors it, and ChangeTheme loads
 * the theme's picture. Start-up is made by Show before it opens the form in the host window, or by
 * showEvent when the form is shown directly.
 */
#include "ThemedForm.h"

#include "platform/Anchoring_p.h"
#include "platform/ClassRegistry.h"
#include "platform/StartUp_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureWidget.h"
#include "theme/ThemeKeyIds_p.h"

#include <QMdiSubWindow>

namespace corvane {

struct ThemedForm::Private {
    PictureWidget *background = nullptr;
};

ThemedForm::ThemedForm(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->background = new PictureWidget(this, PictureWidget::Fill);
    setWindowTitle(tr("Form"));
    markStartsUpOnShow(this);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    resize(640, 480);
    d->background->setObjectName(QStringLiteral("imgBackground"));
    d->background->lower();
}

ThemedForm::~ThemedForm() = default;

PictureWidget *ThemedForm::imgBackground() const { return d->background; }

void ThemedForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    startUpOnShow(this);
}

bool ThemedForm::Init()
{
    // Anchoring is off while the picture is fitted, so the form's present size becomes the
    // reference for later resizes.
    Anchoring::suspend(d->background);
    setGeometryNow(d->background, rect());
    Anchoring::set(d->background, AnchorAll);
    InitThemedControl();
    return true;
}

void ThemedForm::ChangeTheme()
{
    d->background->setPicture(themePicture(kFormBackgroundPicture));
}

QMdiSubWindow *ThemedForm::Show()
{
    // A notification of the start-up or of the opening may delete the form.
    const QPointer<ThemedForm> self(this);
    initialise(this);
    if (!self)
        return nullptr;
    QMdiSubWindow *sub = HostWindow::instance()->openForm(this, true);
    return self ? sub : nullptr;
}

} // namespace corvane
