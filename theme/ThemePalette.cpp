#include "ThemePalette_p.h"

#include "ThemeKeyIds_p.h"
#include "ThemeKeys.h"
#include "ThemesManager.h"
#include "platform/Colour.h"
#include "platform/Container.h"
#include "platform/PictureCache_p.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <cmath>

namespace corvane::ThemePalette {

namespace {

constexpr char kThemedBackProperty[] = "_q_themedBackColor";

QColor mix(const QColor &a, const QColor &b, double t)
{
    auto ch = [t](int x, int y) { return qBound(0, int(std::lround(x + (y - x) * t)), 255); };
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
}

bool isDark(const QColor &c) { return relativeLuminance(c) < 0.2; }

// Qt gives the links of a rich text their colour from the application's palette when the text is
// set, and keeps it: a label's links would keep the colour of the palette before. Labels holding
// links get their text once more.
void refreshLinks()
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *w : widgets) {
        auto *label = qobject_cast<QLabel *>(w);
        if (!label || label->textFormat() == Qt::PlainText || !label->text().contains(QLatin1String("href"), Qt::CaseInsensitive))
            continue;
        const QString text = label->text();
        label->clear();
        label->setText(text);
    }
}

// Sets the application's palette and makes sure every widget has it at once. Qt hands a new
// application palette down from each window to the widgets in it, but it posts the notice to the
// windows: until events are processed again (an application choosing its theme before exec(), a
// caller reading a colour right after the switch) every widget would keep the palette before. So
// each window gets the notice now, as Qt's would, and hands the palette down as Qt does; the notice
// Qt posted then finds it there and changes nothing. Sending it to every widget instead would
// resolve each palette twice, once handed down and once on its own notice. Qt hands nothing down
// to a widget with a style sheet (nor below it): those get the notice of their own, as before.
// A notice may run an application's code, which may delete widgets: each is guarded.
int g_ownChange = 0;

void setApplicationPalette(const QPalette &palette)
{
    struct Own {
        Own() { ++g_ownChange; }
        ~Own() { --g_ownChange; }
    } own;
    QApplication::setPalette(palette);
    QList<QPointer<QWidget>> told;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *w : widgets)
        if (w->isWindow() || w->testAttribute(Qt::WA_StyleSheet))
            told.append(w);
    QEvent event(QEvent::ApplicationPaletteChange);
    for (const QPointer<QWidget> &w : std::as_const(told))
        if (w)
            QCoreApplication::sendEvent(w, &event);
    refreshLinks();
}

// Gives the application back the palette it had before the manager's first: a child of the
// manager, so that it goes (and gives back) with the manager.
class PaletteKeeper : public QObject
{
public:
    explicit PaletteKeeper(QObject *manager)
        : QObject(manager), m_wasSet(QCoreApplication::testAttribute(Qt::AA_SetPalette)), m_found(QApplication::palette())
    {
    }
    ~PaletteKeeper() override
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            // An application that set no palette of its own gets the style's back, and keeps
            // following the system's; one that had set one gets that.
            setApplicationPalette(m_wasSet ? m_found : QPalette());
            if (!m_wasSet)
                QCoreApplication::setAttribute(Qt::AA_SetPalette, false);
        }
    }

    QPalette found() const { return m_found; }
    // The desktop (or the application) set a palette of its own meanwhile: that one is given back.
    void refound()
    {
        m_wasSet = QCoreApplication::testAttribute(Qt::AA_SetPalette);
        m_found = QApplication::palette();
    }

private:
    bool m_wasSet;
    QPalette m_found;
};

PaletteKeeper *keeperOf(const ThemesManager *manager)
{
    for (QObject *child : manager->children())
        if (auto *keeper = dynamic_cast<PaletteKeeper *>(child))
            return keeper;
    return nullptr;
}

// The palette of a theme, computed once per theme of a catalogue. The catalogue is held, so the
// record's address cannot come back for another record while it is remembered.
struct Remembered {
    ThemeCatalogue catalogue;
    const ThemeRecord *record = nullptr;
    QPalette palette;
};

const QPalette *themePalette(const ThemeCatalogue &catalogue, int number)
{
    static Remembered remembered[8];
    static int next = 0;
    const ThemeRecord *record = catalogue.theme(number);
    if (!record)
        return nullptr;
    for (const Remembered &r : remembered)
        if (r.record == record)
            return &r.palette;
    Remembered &slot = remembered[next];
    next = (next + 1) % 8;
    slot.catalogue = catalogue;
    slot.record = record;
    slot.palette = palette(colours(*record));
    return &slot.palette;
}

} // namespace

QString memberName(Role role)
{
    return role >= 0 && role < RoleCount ? QString::fromLatin1(optionalThemeKeys()[role].member) : QString();
}

QString keyName(Role role)
{
    return role >= 0 && role < RoleCount ? QString::fromLatin1(optionalThemeKeys()[role].key) : QString();
}

const QVector<TextPair> &textPairs()
{
    static const QVector<TextPair> pairs = {
        {WindowText, Window},
        {Text, Base},
        {Text, AlternateBase},
        {ButtonText, Button},
        {HighlightedText, Highlight},
        {ToolTipText, ToolTipBase},
        {Link, Base},
        {Link, Window},
        {PlaceholderText, Base},
        {DisabledWindowText, Window},
        {DisabledText, Base},
        {DisabledButtonText, Button},
    };
    return pairs;
}

double relativeLuminance(const QColor &c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor meanColour(const QImage &image)
{
    // A picture decoded from a PNG without alpha is RGB32 already: read as it is, not copied, each
    // pixel opaque whatever its top byte holds (as a conversion would make it). The sums are whole
    // numbers; the mean is taken in double at the end.
    const bool opaque = image.format() == QImage::Format_RGB32;
    const bool direct = opaque || image.format() == QImage::Format_ARGB32;
    const QImage img = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
    const int width = img.width(), height = img.height();
    quint64 r = 0, g = 0, b = 0, a = 0;
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        if (opaque) {
            quint64 lr = 0, lg = 0, lb = 0;
            for (int x = 0; x < width; ++x) {
                lr += qRed(line[x]);
                lg += qGreen(line[x]);
                lb += qBlue(line[x]);
            }
            r += lr * 255;
            g += lg * 255;
            b += lb * 255;
            a += quint64(width) * 255;
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const quint64 w = quint64(qAlpha(line[x]));
            r += quint64(qRed(line[x])) * w;
            g += quint64(qGreen(line[x])) * w;
            b += quint64(qBlue(line[x])) * w;
            a += w;
        }
    }
    if (a == 0)
        return QColor();
    const double total = double(a);
    return QColor(qRound(double(r) / total), qRound(double(g) / total), qRound(double(b) / total));
}

QColor readable(const QColor &fore, const QVector<QColor> &backgrounds, double minimum)
{
    auto worst = [&](const QColor &c) {
        double w = 1e9;
        for (const QColor &b : backgrounds)
            w = qMin(w, contrastRatio(c, b));
        return w;
    };
    if (worst(fore) >= minimum)
        return fore;
    const QColor black(0, 0, 0), white(255, 255, 255);
    const QColor target = worst(black) >= worst(white) ? black : white;
    if (worst(target) < minimum)
        return target;
    double lo = 0, hi = 1;
    for (int i = 0; i < 16; ++i) {
        const double mid = (lo + hi) / 2;
        (worst(mix(fore, target, mid)) >= minimum ? hi : lo) = mid;
    }
    return mix(fore, target, hi);
}

Colours colours(const Source &source)
{
    Colours out;
    for (int r = 0; r < RoleCount; ++r) {
        if (const std::optional<QColor> c = source.colour(memberName(Role(r)))) {
            out.colour[r] = *c;
            out.given[r] = true;
        }
    }
    auto role = [&](Role r, const std::function<QColor()> &derive) {
        if (!out.given[r])
            out.colour[r] = derive();
        return out.colour[r];
    };
    auto member = [&](const char *name, const QColor &fallback) {
        return source.colour(QString::fromLatin1(name)).value_or(fallback);
    };

    // Backgrounds first: the texts are made to stand on them.
    const QColor window = role(Window, [&] {
        QColor c = source.pictureMean(QStringLiteral("FORM_BACKGROUND"));
        if (!c.isValid())
            c = source.pictureMean(QStringLiteral("EXPLORERBAR_NORMALGROUPBACKGROUND"));
        return c.isValid() ? c : QColor(0xF0, 0xF0, 0xF0);
    });
    const bool dark = isDark(window);
    // The strip of the shrunk navigation bar: the theme's flat face and hover, with their text.
    const QColor strip = member("PANELVERTICAL_NOTFOCUSED_BACKCOLOR", window);
    const QColor stripHover = member("PANELVERTICAL_FOCUSED_BACKCOLOR", dark ? QColor(0x4E, 0x6A, 0x94) : QColor(0xCC, 0xE4, 0xF7));
    const QColor tint = member("PANELVERTICAL_FONTCOLOR", dark ? QColor(Qt::white) : QColor(Qt::black));

    const QColor base = role(Base, [&] { return dark ? mix(window, Qt::black, 0.35) : mix(window, Qt::white, 0.85); });
    const QColor alternate = role(AlternateBase, [&] { return mix(base, strip, dark ? 0.3 : 0.25); });
    const QColor button = role(Button, [&] { return mix(window, strip, 0.5); });
    const QColor highlight = role(Highlight, [&] { return stripHover; });
    const QColor toolTip = role(ToolTipBase, [&] { return mix(highlight, base, 0.55); });

    // Black or white, tinted a little towards the theme's own text colour, read on backs.
    auto textOn = [&](const QVector<QColor> &backs) {
        const QColor extreme = isDark(backs.first()) ? QColor(Qt::white) : QColor(Qt::black);
        return readable(readable(mix(extreme, tint, 0.25), backs, kPreferredContrast), backs, kMinimumContrast);
    };
    const QColor windowText = role(WindowText, [&] { return textOn({window}); });
    const QColor text = role(Text, [&] { return textOn({base, alternate}); });
    const QColor buttonText = role(ButtonText, [&] { return textOn({button}); });
    role(HighlightedText, [&] { return textOn({highlight}); });
    role(ToolTipText, [&] { return textOn({toolTip}); });
    role(Link, [&] {
        const QColor hovered = member("EXPLORERBAR_NORMALGROUPHIGHLIGHT_FORECOLOR", dark ? QColor(0x8A, 0xB4, 0xF8) : QColor(0x0B, 0x57, 0xD0));
        return readable(hovered, {base, window}, kMinimumContrast);
    });
    // Quieter than the text, still readable.
    role(PlaceholderText, [&] { return readable(mix(text, base, 0.45), {base}, kMinimumContrast); });
    role(DisabledWindowText, [&] { return readable(mix(windowText, window, 0.45), {window}, kMinimumContrast); });
    role(DisabledText, [&] { return readable(mix(text, base, 0.45), {base}, kMinimumContrast); });
    role(DisabledButtonText, [&] { return readable(mix(buttonText, button, 0.45), {button}, kMinimumContrast); });
    return out;
}

Colours colours(const ThemeRecord &theme)
{
    Source source;
    source.colour = [&theme](const QString &member) -> std::optional<QColor> {
        const auto it = theme.members.constFind(member);
        if (it == theme.members.constEnd() || it->typeId() == QMetaType::QString)
            return std::nullopt;
        bool ok = false;
        const int value = it->toInt(&ok);
        if (!ok || value < 0 || value > 0xFFFFFF)
            return std::nullopt; // no colour: worked out as if absent
        return toQColor(value);
    };
    source.pictureMean = [&theme](const QString &member) {
        const QVariant v = theme.members.value(member);
        if (v.typeId() != QMetaType::QString || v.toString().isEmpty())
            return QColor();
        const QPixmap picture = PictureCache::pixmap(v.toString());
        return picture.isNull() ? QColor() : meanColour(picture.toImage());
    };
    return colours(source);
}

QPalette palette(const Colours &c)
{
    // The bevels (light, midlight, mid, dark, shadow) follow the button and window colours.
    QPalette pal(c.colour[Button], c.colour[Window]);
    auto set = [&](QPalette::ColorRole role, const QColor &colour) { pal.setColor(QPalette::All, role, colour); };
    set(QPalette::Window, c.colour[Window]);
    set(QPalette::WindowText, c.colour[WindowText]);
    set(QPalette::Base, c.colour[Base]);
    set(QPalette::AlternateBase, c.colour[AlternateBase]);
    set(QPalette::Text, c.colour[Text]);
    set(QPalette::Button, c.colour[Button]);
    set(QPalette::ButtonText, c.colour[ButtonText]);
    set(QPalette::Highlight, c.colour[Highlight]);
    set(QPalette::HighlightedText, c.colour[HighlightedText]);
    set(QPalette::ToolTipBase, c.colour[ToolTipBase]);
    set(QPalette::ToolTipText, c.colour[ToolTipText]);
    set(QPalette::Link, c.colour[Link]);
    set(QPalette::LinkVisited, c.colour[Link]);
    set(QPalette::PlaceholderText, c.colour[PlaceholderText]);
    set(QPalette::BrightText, isDark(c.colour[Window]) ? QColor(Qt::white) : QColor(Qt::black));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, c.colour[DisabledWindowText]);
    pal.setColor(QPalette::Disabled, QPalette::Text, c.colour[DisabledText]);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, c.colour[DisabledButtonText]);
    pal.setColor(QPalette::Disabled, QPalette::PlaceholderText, c.colour[DisabledText]);
    pal.setColor(QPalette::Disabled, QPalette::HighlightedText, c.colour[DisabledText]);
    pal.setColor(QPalette::Disabled, QPalette::Highlight, c.colour[Base]);
    return pal;
}

std::optional<QPalette> activePalette()
{
    if (ThemesManager *manager = ThemesManager::current()) {
        if (const QPalette *p = themePalette(ThemeKeyLookup::activeThemes(*manager), manager->ActiveTheme()))
            return *p;
    }
    return std::nullopt;
}

void followPage(Container *page, int startColour)
{
    if (const std::optional<QPalette> p = activePalette())
        followBackColour(page, p->color(QPalette::Window), startColour);
}

void followBackColour(Container *container, const QColor &colour, int startColour)
{
    if (!container || !colour.isValid())
        return;
    const QVariant last = container->property(kThemedBackProperty);
    if (container->BackColor() != (last.isValid() ? last.toInt() : startColour))
        return; // the application's own
    const int value = fromQColor(colour);
    container->setProperty(kThemedBackProperty, value);
    container->setBackColor(value);
}

void followTheme(ThemesManager *manager)
{
    if (!manager || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    PaletteKeeper *keeper = keeperOf(manager);
    if (!manager->ApplicationPalette()) {
        delete keeper; // gives the palette found back
        return;
    }
    const ThemeCatalogue themes = ThemeKeyLookup::activeThemes(*manager);
    const QPalette *p = themePalette(themes, manager->ActiveTheme());
    if (!p)
        return; // no such theme: the palette stays as it is
    if (!keeper)
        new PaletteKeeper(manager);
    if (QApplication::palette() == *p)
        return;
    setApplicationPalette(*p);
}

QPalette desktopPalette(const ThemesManager *manager)
{
    if (const PaletteKeeper *keeper = manager ? keeperOf(manager) : nullptr)
        return keeper->found();
    return QApplication::palette();
}

void noteDesktopChange(ThemesManager *manager)
{
    if (PaletteKeeper *keeper = manager ? keeperOf(manager) : nullptr)
        keeper->refound();
}

bool changeIsOurs() { return g_ownChange > 0; }

} // namespace corvane::ThemePalette
