#include "ThemePreview_p.h"

#include "ThemePalette_p.h"
#include "platform/Colour.h"
#include "platform/PictureCache_p.h"

#include <QCoreApplication>
#include <QPainter>

namespace corvane::ThemePreview {

namespace {

constexpr int kWidth = 232;
constexpr int kHeight = 150;

QString tr(const char *text) { return QCoreApplication::translate("corvane::ThemesPanel", text); }

struct Painter {
    const ThemeRecord &theme;
    qreal ratio;
    QPainter &p;

    QColor colour(const char *member) const
    {
        const QVariant v = theme.members.value(QString::fromLatin1(member));
        return v.typeId() == QMetaType::QString ? QColor(Qt::black) : toQColor(v.toInt());
    }
    QPixmap picture(const char *member) const
    {
        const QVariant v = theme.members.value(QString::fromLatin1(member));
        return v.typeId() == QMetaType::QString && !v.toString().isEmpty() ? PictureCache::pixmap(v.toString(), ratio)
                                                                           : QPixmap();
    }
    void stretched(const QRect &r, const char *member) const
    {
        const QPixmap pic = picture(member);
        if (!pic.isNull())
            p.drawPixmap(r, pic);
    }
    void tiled(const QRect &r, const char *member) const
    {
        const QPixmap pic = picture(member);
        if (!pic.isNull())
            p.drawTiledPixmap(r, pic);
    }
    void caption(const QRect &r, const QString &text, const QColor &c, bool bold, int pointSize = 7) const
    {
        QFont f = p.font();
        f.setPointSize(pointSize);
        f.setBold(bold);
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
    }
    void frame(const QRect &r, const QColor &c) const
    {
        p.setPen(c);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
};

} // namespace

QSize size() { return QSize(kWidth, kHeight); }

QPixmap render(const ThemeRecord &theme, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap out(QSize(qRound(kWidth * ratio), qRound(kHeight * ratio)));
    out.setDevicePixelRatio(ratio);
    const QPalette pal = ThemePalette::palette(ThemePalette::colours(theme));
    out.fill(pal.color(QPalette::Window));
    QPainter p(&out);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const Painter d{theme, ratio, p};

    // The form.
    d.stretched(QRect(0, 0, kWidth, kHeight), "FORM_BACKGROUND");

    // A navigation bar: title, a pane with a small table, a selected and an idle pane button.
    const QRect bar(6, 6, 108, kHeight - 12);
    p.fillRect(bar, pal.color(QPalette::Window));
    const QRect title(bar.left() + 1, bar.top() + 1, bar.width() - 2, 20);
    d.stretched(title, "TITLE_BACKGROUND");
    d.caption(title.adjusted(5, 0, 0, 0), tr("Customers"), d.colour("TITLE_FONTCOLOR"), true, 8);
    const QRect table(bar.left() + 5, title.bottom() + 5, bar.width() - 10, 4 * 13 + 2);
    p.fillRect(table, pal.color(QPalette::Base));
    // People's names stay as they are in every language.
    const QStringList names = {QStringLiteral("Ada"), QStringLiteral("Bruno"), QStringLiteral("Chioma"), QStringLiteral("Dmitri")};
    for (int row = 0; row < 4; ++row) {
        const QRect line(table.left() + 1, table.top() + 1 + row * 13, table.width() - 2, 13);
        QColor text = pal.color(QPalette::Text);
        if (row == 1) {
            p.fillRect(line, pal.color(QPalette::Highlight));
            text = pal.color(QPalette::HighlightedText);
        } else if (row % 2) {
            p.fillRect(line, pal.color(QPalette::AlternateBase));
        }
        d.caption(line.adjusted(4, 0, 0, 0), names[row], text, false);
    }
    d.frame(table, pal.color(QPalette::Mid));
    const int rows = bar.bottom() - 2 * 22;
    const QRect selected(bar.left() + 1, rows, bar.width() - 2, 22);
    const QRect idle(bar.left() + 1, rows + 22, bar.width() - 2, 22);
    d.tiled(QRect(selected.topLeft(), idle.bottomRight()), "PANEL_BACKGROUND");
    d.tiled(selected, "PANELBUTTON_NOTFOCUSEDSELECTED");
    d.caption(selected.adjusted(8, 0, 0, 0), tr("Customers"), d.colour("PANELBUTTON_SELECTED_FONTCOLOR"), true);
    d.caption(idle.adjusted(8, 0, 0, 0), tr("Orders"), d.colour("PANELBUTTON_NOTSELECTED_FONTCOLOR"), true);
    d.frame(bar, d.colour("CORVANENAVBAR_BORDERCOLOR"));

    // An explorer bar: an open special group holding a link, a closed normal group.
    const QRect explorer(bar.right() + 7, 6, kWidth - bar.right() - 13, kHeight - 12);
    d.stretched(explorer, "EXPLORERBAR_BACKGROUND");
    const QRect special(explorer.left() + 5, explorer.top() + 6, explorer.width() - 10, 24);
    d.stretched(special, "EXPLORERBAR_SPECIALGROUPCOLLAPSENOTHIGHLIGHT");
    d.caption(special.adjusted(6, 0, -24, 0), tr("Tasks"), d.colour("EXPLORERBAR_SPECIALGROUPNOTHIGHLIGHT_FORECOLOR"), true);
    const QRect body(special.left(), special.bottom() + 1, special.width(), 34);
    d.stretched(body, "EXPLORERBAR_SPECIALGROUPBACKGROUND");
    QFont font = p.font();
    font.setUnderline(true);
    p.setFont(font);
    d.caption(body.adjusted(6, 2, 0, -16), tr("Add a customer"), pal.color(QPalette::Link), false);
    d.caption(body.adjusted(6, 16, 0, 0), tr("Show the orders"), pal.color(QPalette::Link), false);
    font.setUnderline(false);
    p.setFont(font);
    d.frame(body, d.colour("EXPLORERBAR_BORDERCOLOR"));
    const QRect normal(special.left(), body.bottom() + 8, special.width(), 24);
    d.stretched(normal, "EXPLORERBAR_NORMALGROUPEXPANDNOTHIGHLIGHT");
    d.caption(normal.adjusted(6, 0, -24, 0), tr("Database"), d.colour("EXPLORERBAR_NORMALGROUPNOTHIGHLIGHT_FORECOLOR"), true);
    d.frame(explorer, d.colour("EXPLORERBAR_BORDERCOLOR"));
    return out;
}

} // namespace corvane::ThemePreview
