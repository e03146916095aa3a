/*
 * Works out the colours of a stack entry in its three states and paints the matching tint over its
 * picture. activeLook() wraps the active theme's members and picture means in a
 * ThemePalette::Source and hands it to lookOf(), which keeps given members and derives the others.
 * Derivation runs in one order, because the pressed tint starts from the hover tint and the
 * captions are measured against the tinted means. Distances are judged on mean colours through
 * tintedMean() and deltaE(), so no picture is painted to choose a tint; tinted() does the
 * painting.
 */
#include "StackButtonLook_p.h"

#include "platform/Colour.h"
#include "platform/PictureCache_p.h"
#include "theme/ThemesManager.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvane::StackButtonLook {

namespace {

// The order is shared with lookOf(), which reads 0 and 1 as captions and 2 and 3 as tints, and
// with Look::given.
const char *const kMembers[] = {
    "ZOOMNAVBAR_STACKBUTTON_FONTCOLOR",
    "ZOOMNAVBAR_STACKBUTTON_HOVER_FONTCOLOR",
    "ZOOMNAVBAR_STACKBUTTON_HOVER_BACKCOLOR",
    "ZOOMNAVBAR_STACKBUTTON_PRESSED_BACKCOLOR",
};

// Moves each channel from a towards b by the share t. At t = 0.5, F0F0F0 and CCE4F7 give 222, 234,
// 244: the blue 243.5 rounds up.
QColor mix(const QColor &a, const QColor &b, double t)
{
    auto ch = [t](int x, int y) { return qBound(0, int(std::lround(x + (y - x) * t)), 255); };
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
}

struct Lab {
    double L, a, b;
};

// sRGB to CIE L*a*b* (D65 white).
Lab toLab(const QColor &c)
{
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.red()), g = linear(c.green()), b = linear(c.blue());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The cube root is too steep near zero, so small values take a straight line that meets it at
    // the threshold; black comes out at L = 0.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// from, made darker in its own hue on a light picture (lighter on a dark one; the other way when
// that falls short) just far enough that the tinted picture stands kStateDifference from the
// look it follows. Keeping the hue keeps an amber hover amber rather than muddy.
QColor distinctTint(const QColor &from, const QColor &pictureMean, State state, const QVector<QColor> &others)
{
    // A tint is judged by the look it yields at the state's strength, not by its own distance from
    // the others.
    auto distinct = [&](const QColor &tint) {
        const QColor mean = tintedMean(pictureMean, tint, state);
        return std::all_of(others.begin(), others.end(), [&](const QColor &o) { return deltaE(mean, o) >= kStateDifference; });
    };
    float h = 0, sat = 0, l = 0;
    from.getHslF(&h, &sat, &l);
    const double away = ThemePalette::relativeLuminance(pictureMean) >= 0.18 ? -1 : 1;
    for (const double direction : {away, -away}) {
        // Step 0 tries the colour unchanged, so one that already stands apart is kept. From
        // lightness 0.88, step 4 downwards tries 0.68; beyond 0 or 1 the clamp repeats black or
        // white.
        for (int step = 0; step <= 20; ++step) {
            const QColor tint = QColor::fromHslF(h, sat, float(qBound(0.0, l + direction * step * 0.05, 1.0))).toRgb();
            if (distinct(tint))
                return tint;
        }
    }
    // Neither direction reached the distance: the extreme of the preferred one is returned without
    // a further test.
    return away < 0 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

// An index outside 0 to 3 yields an empty string, not a null pointer.
const char *memberName(int index) { return index >= 0 && index < 4 ? kMembers[index] : ""; }

// Plain Euclidean distance in Lab: black against white is about 100.
double deltaE(const QColor &a, const QColor &b)
{
    const Lab p = toLab(a), q = toLab(b);
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

QColor tintedMean(const QColor &mean, const QColor &tint, State state)
{
    return tint.isValid() ? mix(mean, tint, kTintStrength[state]) : mean;
}

QImage tinted(const QImage &picture, const QColor &tint, State state)
{
    if (!tint.isValid() || picture.isNull())
        return picture;
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    // SourceAtop keeps the picture's own alpha, so its transparent parts stay clear under the
    // fill.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.setOpacity(kTintStrength[state]);
    p.fillRect(out.rect(), tint);
    return out;
}

Look lookOf(const ThemePalette::Source &source, const QColor &highlight)
{
    Look look;
    std::optional<QColor> given[4];
    for (int i = 0; i < 4; ++i) {
        given[i] = source.colour(QString::fromLatin1(kMembers[i]));
        look.given[i] = given[i].has_value();
    }
    QColor mean = source.pictureMean(QStringLiteral("ZOOMNAVBAR_STACKBUTTON"));
    if (!mean.isValid())
        mean = QColor(0xF0, 0xF0, 0xF0);
    const QColor back = highlight.isValid() ? highlight : QColor(0xCC, 0xE4, 0xF7);

    look.tint[Hover] = given[2] ? *given[2] : distinctTint(back, mean, Hover, {mean});
    const QColor hoverMean = tintedMean(mean, look.tint[Hover], Hover);
    // Starts from the hover tint, given or derived, and has to stand apart from both the rest and
    // the hover look.
    look.tint[Pressed] = given[3] ? *given[3] : distinctTint(look.tint[Hover], mean, Pressed, {mean, hoverMean});
    const QColor pressedMean = tintedMean(mean, look.tint[Pressed], Pressed);

    // 7:1 where black or white allows it, 4.5:1 at least.
    auto readable = [](const QColor &fore, const QVector<QColor> &backs) {
        return ThemePalette::readable(ThemePalette::readable(fore, backs, ThemePalette::kPreferredContrast), backs,
                                      ThemePalette::kMinimumContrast);
    };
    look.caption[Rest] = given[0] ? *given[0] : readable(Qt::black, {mean});
    look.caption[Hover] = given[1] ? *given[1] : readable(look.caption[Rest], {hoverMean});
    // No member of its own: the hover caption, pushed only where the pressed look needs it.
    look.caption[Pressed] = ThemePalette::contrastRatio(look.caption[Hover], pressedMean) >= ThemePalette::kMinimumContrast
        ? look.caption[Hover]
        : readable(look.caption[Hover], {pressedMean});
    return look;
}

Look activeLook()
{
    // One theme remembered; the catalogue is held, so the record's address cannot come back for
    // another record while it is remembered.
    static ThemeCatalogue catalogue;
    static const ThemeRecord *record = nullptr;
    static Look look;
    const ThemesManager *manager = ThemesManager::current();
    const ThemeCatalogue themes = manager ? manager->Themes() : ThemeCatalogue();
    const ThemeRecord *active = manager ? themes.theme(manager->ActiveTheme()) : nullptr;
    // Without an active theme each source answers nothing, so lookOf() falls back to its built-in
    // grey and blue. This look is not remembered.
    if (!active)
        return lookOf({[](const QString &) { return std::optional<QColor>(); }, [](const QString &) { return QColor(); }},
                      QColor());
    if (active == record)
        return look;
    ThemePalette::Source source;
    // The lambdas hold a bare pointer to the record; they are called only inside lookOf() below,
    // while themes is still in scope.
    source.colour = [active](const QString &member) -> std::optional<QColor> {
        const auto it = active->members.constFind(member);
        // A string counts as absent even if it holds digits, which toInt() would otherwise accept.
        if (it == active->members.constEnd() || it->typeId() == QMetaType::QString)
            return std::nullopt;
        bool ok = false;
        const int value = it->toInt(&ok);
        if (!ok || value < 0 || value > 0xFFFFFF)
            return std::nullopt; // no colour: worked out as if absent
        return toQColor(value);
    };
    source.pictureMean = [active](const QString &member) {
        const QVariant v = active->members.value(member);
        // Anything but a non-empty string gives an invalid colour, as does a picture that comes
        // back null; lookOf() then uses its light grey.
        if (v.typeId() != QMetaType::QString || v.toString().isEmpty())
            return QColor();
        const QPixmap picture = PictureCache::pixmap(v.toString());
        return picture.isNull() ? QColor() : ThemePalette::meanColour(picture.toImage());
    };
    const std::optional<QPalette> palette = ThemePalette::activePalette();
    look = lookOf(source, palette ? palette->color(QPalette::Highlight) : QColor());
    catalogue = themes;
    record = active;
    return look;
}

} // namespace corvane::StackButtonLook
