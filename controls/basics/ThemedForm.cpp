#include "ThemedForm.h"

#include "platform/Anchoring_p.h"
#include "platform/ClassRegistry.h"
#include "platform/StartUp_p.h"
#include "platform/HostWindow.h"
#include "platform/PictureWidget.h"

#include <QMdiSubWindow>

namespace corvane {


ThemedForm::ThemedForm(QWidget *parent)
    : QWidget(parent), m_background(new PictureWidget(this, PictureWidget::Fill))
{
    setWindowTitle(tr("Form"));
    markStartsUpOnShow(this);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    resize(640, 480);
    m_background->setObjectName(QStringLiteral("imgBackground"));
    m_background->lower();
}

void ThemedForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    startUpOnShow(this);
}

bool ThemedForm::Init()
{
    Anchoring::suspend(m_background);
    setGeometryNow(m_background, rect());
    Anchoring::set(m_background, AnchorAll);
    InitThemedControl();
    return true;
}

void ThemedForm::ChangeTheme()
{
    m_background->setPicture(themePicture("Form.Background.Picture"));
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
