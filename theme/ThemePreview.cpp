/*
 * Lays out a miniature of two themed controls as a list of rectangles and paints that list into a
 * pixmap. Only the left-to-right layout is written out; parts() mirrors its rectangles for the
 * other direction. render() walks the result in list order, so a later part covers an earlier one.
 * Each part takes its look from a member of the theme record or, with a null member, from the
 * palette worked out for that record.
 */
#include "ThemePreview_p.h"

#include "ThemePalette_p.h"
#include "platform/Colour.h"
#include "platform/Frame_p.h"
#include "platform/PictureCache_p.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

namespace corvane::ThemePreview {

namespace {

constexpr int kWidth = 232;
constexpr int kHeight = 150;

// The context lupdate gives these texts: the namespace they are written in.
QString tr(const char *text) { return QCoreApplication::translate("corvane::ThemePreview", text); }

// The parts as they stand left to right.
struct Layout {
    QList<Part> parts;

    // The member pointer is stored, not copied, so pass a string literal or another string that
    // outlives the list. With a member given, colour() ignores the role.
    void add(Part::Kind kind, const QRect &r, const char *member, QPalette::ColorRole role = QPalette::Window)
    {
        Part part;
        part.kind = kind;
        part.rect = r;
        part.member = member;
        part.role = role;
        parts.append(part);
    }
    void caption(const QRect &r, const QString &text, const char *member, QPalette::ColorRole role, bool bold,
                 int pointSize = 7, bool underline = false)
    {
        add(Part::Caption, r, member, role);
        parts.back().text = text;
        parts.back().bold = bold;
        parts.back().pointSize = pointSize;
        parts.back().underline = underline;
    }
};

// The order of the calls is the paint order: a background, then what lies on it, and the border
// after both so that no fill covers it. QRect's right() and bottom() are the last pixel inside,
// hence the +1 where a neighbour begins.
QList<Part> leftToRight()
{
    Layout l;
    // The form.
    l.add(Part::Stretched, QRect(0, 0, kWidth, kHeight), "FORM_BACKGROUND");

    // A navigation bar: title, a pane with a small table, a selected and an idle pane button.
    const QRect bar(6, 6, 108, kHeight - 12);
    l.add(Part::Fill, bar, nullptr, QPalette::Window);
    const QRect title(bar.left() + 1, bar.top() + 1, bar.width() - 2, 20);
    l.add(Part::Stretched, title, "TITLE_BACKGROUND");
    l.caption(title.adjusted(5, 0, 0, 0), tr("Customers"), "TITLE_FONTCOLOR", QPalette::Text, true, 8);
    // Four rows of 13 pixels, and one pixel above and below for the frame: 54 high, y 31 to 84.
    const QRect table(bar.left() + 5, title.bottom() + 5, bar.width() - 10, 4 * 13 + 2);
    l.add(Part::Fill, table, nullptr, QPalette::Base);
    // People's names stay as they are in every language.
    const QStringList names = {QStringLiteral("Ada"), QStringLiteral("Bruno"), QStringLiteral("Chioma"), QStringLiteral("Dmitri")};
    for (int row = 0; row < 4; ++row) {
        const QRect line(table.left() + 1, table.top() + 1 + row * 13, table.width() - 2, 13);
        QPalette::ColorRole text = QPalette::Text;
        if (row == 1) {
            l.add(Part::Fill, line, nullptr, QPalette::Highlight);
            text = QPalette::HighlightedText;
        } else if (row % 2) {
            l.add(Part::Fill, line, nullptr, QPalette::AlternateBase);
        }
        l.caption(line.adjusted(4, 0, 0, 0), names[row], nullptr, text, false);
    }
    l.add(Part::Frame, table, nullptr, QPalette::Mid);
    // bar.bottom() is 143, so the buttons take y 99 to 120 and 121 to 142, and 143 is left for the
    // bar's frame.
    const int rows = bar.bottom() - 2 * 22;
    const QRect selected(bar.left() + 1, rows, bar.width() - 2, 22);
    const QRect idle(bar.left() + 1, rows + 22, bar.width() - 2, 22);
    l.add(Part::Tiled, QRect(selected.topLeft(), idle.bottomRight()), "PANEL_BACKGROUND");
    l.add(Part::Tiled, selected, "PANELBUTTON_NOTFOCUSEDSELECTED");
    l.caption(selected.adjusted(8, 0, 0, 0), tr("Customers"), "PANELBUTTON_SELECTED_FONTCOLOR", QPalette::Text, true);
    l.caption(idle.adjusted(8, 0, 0, 0), tr("Orders"), "PANELBUTTON_NOTSELECTED_FONTCOLOR", QPalette::Text, true);
    l.add(Part::Frame, bar, "CORVANENAVBAR_BORDERCOLOR");

    // An explorer bar: an open special group holding a link, a closed normal group.
    const QRect explorer(bar.right() + 7, 6, kWidth - bar.right() - 13, kHeight - 12);
    l.add(Part::Stretched, explorer, "EXPLORERBAR_BACKGROUND");
    const QRect special(explorer.left() + 5, explorer.top() + 6, explorer.width() - 10, 24);
    l.add(Part::Directed, special, "EXPLORERBAR_SPECIALGROUPCOLLAPSENOTHIGHLIGHT");
    // The 24 pixels cut from the right keep the caption off the button in the header's picture.
    l.caption(special.adjusted(6, 0, -24, 0), tr("Tasks"), "EXPLORERBAR_SPECIALGROUPNOTHIGHLIGHT_FORECOLOR", QPalette::Text, true);
    const QRect body(special.left(), special.bottom() + 1, special.width(), 34);
    l.add(Part::Stretched, body, "EXPLORERBAR_SPECIALGROUPBACKGROUND");
    l.caption(body.adjusted(6, 2, -4, -16), tr("Add a customer"), nullptr, QPalette::Link, false, 7, true);
    l.caption(body.adjusted(6, 16, -4, 0), tr("Show the orders"), nullptr, QPalette::Link, false, 7, true);
    l.add(Part::Frame, body, "EXPLORERBAR_BORDERCOLOR");
    const QRect normal(special.left(), body.bottom() + 8, special.width(), 24);
    l.add(Part::Directed, normal, "EXPLORERBAR_NORMALGROUPEXPANDNOTHIGHLIGHT");
    l.caption(normal.adjusted(6, 0, -24, 0), tr("Database"), "EXPLORERBAR_NORMALGROUPNOTHIGHLIGHT_FORECOLOR", QPalette::Text, true);
    l.add(Part::Frame, explorer, "EXPLORERBAR_BORDERCOLOR");
    return l.parts;
}

// A member the theme lacks gives an invalid variant, which toInt() turns into 0. One stored as a
// string is drawn black instead of being read as a number.
QColor colour(const ThemeRecord &theme, const QPalette &pal, const Part &part)
{
    if (!part.member)
        return pal.color(part.role);
    const QVariant v = theme.members.value(QString::fromLatin1(part.member));
    return v.typeId() == QMetaType::QString ? QColor(Qt::black) : toQColor(v.toInt());
}

// Null for a member that is absent, a number or an empty string; render() then skips the part and
// what lies beneath stays visible.
QPixmap picture(const ThemeRecord &theme, const char *member, qreal ratio)
{
    const QVariant v = theme.members.value(QString::fromLatin1(member));
    return v.typeId() == QMetaType::QString && !v.toString().isEmpty() ? PictureCache::pixmap(v.toString(), ratio) : QPixmap();
}

} // namespace

QSize size() { return QSize(kWidth, kHeight); }

QList<Part> parts(bool rightToLeft)
{
    QList<Part> all = leftToRight();
    // Widths are kept: the navigation bar at x 6, 108 wide, moves to 232 - 6 - 108 = 118, and the
    // explorer bar goes from 120 to 6.
    if (rightToLeft)
        for (Part &part : all)
            part.rect.moveLeft(kWidth - part.rect.x() - part.rect.width());
    return all;
}

QPixmap render(const ThemeRecord &theme, qreal devicePixelRatio, bool rightToLeft)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // A ratio of 1.25 gives 290 by 188 device pixels (187.5 rounded up). With the ratio set on the
    // pixmap the painter works in logical pixels, so the layout's rectangles need no scaling.
    QPixmap out(QSize(qRound(kWidth * ratio), qRound(kHeight * ratio)));
    out.setDevicePixelRatio(ratio);
    const QPalette pal = ThemePalette::palette(ThemePalette::colours(theme));
    out.fill(pal.color(QPalette::Window));
    QPainter p(&out);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Captions start at the reading direction's start whatever their script, as the controls' do.
    const Qt::Alignment start = rightToLeft ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute;
    for (const Part &part : parts(rightToLeft)) {
        const QRect &r = part.rect;
        switch (part.kind) {
        case Part::Fill: p.fillRect(r, colour(theme, pal, part)); break;
        case Part::Stretched:
        case Part::Tiled:
        case Part::Directed: {
            const QPixmap pic = picture(theme, part.member, ratio);
            if (pic.isNull())
                break;
            if (part.kind == Part::Tiled) {
                p.drawTiledPixmap(r, pic);
            } else if (part.kind == Part::Directed && rightToLeft) {
                // Flips the picture about the rectangle's own middle: at x 11 and 96 wide the
                // shift is 118, so 11 lands on 107 and 107 on 11. restore() keeps the flip off the
                // parts that follow.
                p.save();
                p.translate(2 * r.x() + r.width(), 0);
                p.scale(-1, 1);
                p.drawPixmap(r, pic);
                p.restore();
            } else {
                p.drawPixmap(r, pic);
            }
            break;
        }
        case Part::Frame: paintFrame(p, r, colour(theme, pal, part)); break;
        case Part::Caption: {
            QFont f = p.font();
            f.setPointSize(part.pointSize);
            f.setBold(part.bold);
            f.setUnderline(part.underline);
            // A text longer than its place (German runs long) is drawn smaller, whole, as the
            // control would show it whole.
            p.setFont(f);
            // A 7 point text tries 6.5, 6, 5.5 and 5, and is drawn at 5 even if still too wide.
            // The painter gets the font at each step because the metrics are taken from it.
            while (f.pointSizeF() > 5 && p.fontMetrics().horizontalAdvance(part.text) > r.width() - 1) {
                f.setPointSizeF(f.pointSizeF() - 0.5);
                p.setFont(f);
            }
            p.setPen(colour(theme, pal, part));
            // AlignAbsolute in start keeps Qt from swapping left and right again for a
            // right-to-left layout direction.
            p.drawText(r, int(Qt::AlignVCenter | start | Qt::TextSingleLine), part.text);
            break;
        }
        }
    }
    return out;
}

} // namespace corvane::ThemePreview
