#include "NavBarFixture.h"

#include "controls/basics/ThemedForm.h"
#include "platform/HostWindow.h"
#include "theme/ThemeKeyIds_p.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemedControl.h"
#include "theme/ThemesManager.h"

namespace corvane::test {

NavBarFixture::NavBarFixture() : m_themes(std::make_unique<ThemeFixture>())
{
    m_themes->writeThemes(completeThemes());
    m_themes->manager();
}

NavBarFixture::~NavBarFixture() = default;

QList<ThemeSpec> NavBarFixture::completeThemes()
{
    QList<ThemeSpec> themes;
    const QStringList names{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
                            QStringLiteral("Delta"), QStringLiteral("Epsilon"), QStringLiteral("Zeta")};
    for (int t = 0; t < names.size(); ++t) {
        ThemeSpec theme{names[t], {}};
        for (int i = 0; i < themeKeyCount(); ++i) {
            const ThemeKey &k = themeKeys()[i];
            const QString member = QString::fromLatin1(k.member);
            if (k.kind == MemberKind::Picture)
                theme.members.append({member, png(QSize(8, 8), QColor::fromHsv((i * 7 + 50 * t) % 360, 200, 220))});
            else if (k.kind == MemberKind::Pixels)
                theme.members.append({member, 0});
            else
                theme.members.append({member, 1000 * (t + 1) + i});
        }
        themes.append(theme);
    }
    return themes;
}

CorvaneNavBar *NavBarFixture::open(int panes, CorvaneNavBar *bar, QSize formSize)
{
    m_form = new ThemedForm;
    m_form->resize(formSize);
    m_bar = bar ? bar : new ThemedCorvaneNavBar;
    m_bar->setParent(m_form);
    m_bar->move(10, 10);
    m_bar->panes()->setPageCount(panes);
    for (int n = 1; n <= panes; ++n)
        m_bar->panes()->pane(n)->setCaption(QStringLiteral("Pane %1").arg(n));
    HostWindow::instance()->show();
    m_form->Show();
    return m_bar;
}

QString NavBarFixture::picture(const char *key)
{
    const PictureKey typed(key);
    if (typed.index() < 0)
        qFatal("NavBarFixture::picture: %s is not a picture key of the table", key);
    return themePicture(typed);
}

} // namespace corvane::test
