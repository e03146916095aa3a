#include "ThemeArt.h"

#include "theme/ThemeKeys.h"

#include <QBuffer>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace corvane::artgen {

using themestool::Member;
using themestool::Theme;
using themestool::ThemeSet;

namespace {

// ---- colours --------------------------------------------------------------------------------

QColor hex(const char *rgb) { return QColor(QString::fromLatin1(rgb)); }

QColor withAlpha(const QColor &c, double alpha)
{
    QColor out = c;
    out.setAlpha(qRound(alpha * 255));
    return out;
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    auto ch = [t](int x, int y) { return qBound(0, int(std::lround(x + (y - x) * t)), 255); };
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()), ch(a.alpha(), b.alpha()));
}

// A translucent colour laid over an opaque one.
QColor over(const QColor &base, const QColor &top)
{
    return mix(base, QColor(top.red(), top.green(), top.blue()), top.alphaF());
}

// Two-part "glass" gradient: the upper half runs a -> b, the lower half c -> d, so the face has a
// soft horizon in the middle, as the classic office navigation panes have.
struct Glass {
    QColor a, b, c, d;
    QColor at(int y, int h) const
    {
        const int half = h / 2;
        if (y < half)
            return mix(a, b, half > 1 ? double(y) / (half - 1) : 0.0);
        const int rest = h - half;
        return mix(c, d, rest > 1 ? double(y - half) / (rest - 1) : 0.0);
    }
    QColor mean() const { return mix(mix(a, b, 0.5), mix(c, d, 0.5), 0.5); }
};

Glass glass(const char *a, const char *b, const char *c, const char *d) { return {hex(a), hex(b), hex(c), hex(d)}; }

struct Stops {
    QVector<QPair<double, QColor>> stops;
    QColor at(double t) const
    {
        if (t <= stops.first().first)
            return stops.first().second;
        for (int i = 1; i < stops.size(); ++i)
            if (t <= stops[i].first) {
                const double span = stops[i].first - stops[i - 1].first;
                return mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 0.0);
            }
        return stops.last().second;
    }
};

Stops stops2(const QColor &a, const QColor &b) { return {{{0.0, a}, {1.0, b}}}; }
Stops stops3(const QColor &a, const QColor &b, const QColor &c) { return {{{0.0, a}, {0.5, b}, {1.0, c}}}; }

// ---- palettes -------------------------------------------------------------------------------

struct HeaderLook {
    QColor bandLeft, bandRight;   // horizontal gradient of the header band
    QColor outline;               // edge of the band
    QColor text, textHighlight;   // caption colours
    QColor buttonTop, buttonBottom, buttonBorder, chevron;
    QColor hotTop, hotBottom, hotBorder, hotChevron; // the round button under the pointer
    QColor groupTop, groupBottom; // content area below the header
};

struct Palette {
    int number;
    const char *name;
    QColor navBorder, containerBorder, titleBorder;
    int titleLeft;
    Glass title;
    QColor titleHighlight, titleText, titleShadow; // titleShadow: emboss under light glyphs, or transparent
    Glass row;
    QColor rowLine, rowHighlight, rowText;
    Glass hover, selected, hoverSelected;
    QColor stateHighlight, selectedText;
    QColor hotBorder;       // edge of the hovered shrink button
    QColor hotGlyph;        // chevrons on a hovered shrink button
    QColor menuGlyph, menuShadow;
    Glass splitter;
    QColor splitterLine, gripDot, gripShadow;
    QColor verticalBack, verticalHover, verticalText;
    Stops form;
    Glass toolTitle;
    QColor toolLine, toolText, signBorder, signTop, signBottom, signGlyph;
    Stops explorer;
    QColor explorerBorder;
    HeaderLook normal, special;
    Glass zoomBar;
    QColor zoomLine, separatorDark, separatorLight;
    Glass stack;
    QColor stackBorder;
};

// The warm pointer and selection states the office look is known for, shared by the first three
// themes; the others draw their own, deeper or tinted to their chrome.
const Glass kWarmHover = glass("#FFFCEB", "#FFF0BC", "#FFE07E", "#FFEEAD");
const Glass kWarmSelected = glass("#FFE8B5", "#FFD28C", "#FFB64C", "#FFD486");
const Glass kWarmHoverSelected = glass("#FFCF8E", "#FFB25A", "#F68A1E", "#FBB452");

QVector<Palette> palettes()
{
    QVector<Palette> p;

    // 1: blue, picked for a blue window caption.
    p.append(Palette{
        1, "Lagoon",
        hex("#6593CF"), hex("#6593CF"), hex("#6593CF"), 1,
        glass("#EAF3FF", "#D4E6FE", "#BCD7FA", "#CCE2FD"), withAlpha(Qt::white, 0.75), hex("#15428B"), withAlpha(Qt::white, 0.55),
        glass("#EEF5FF", "#D7E8FE", "#BFD8FA", "#CFE3FD"), hex("#6593CF"), withAlpha(Qt::white, 0.8), hex("#15428B"),
        kWarmHover, kWarmSelected, kWarmHoverSelected, withAlpha(Qt::white, 0.6), hex("#15428B"),
        hex("#C99A3A"), hex("#15428B"), hex("#15428B"), withAlpha(Qt::white, 0.7),
        glass("#D3E4FB", "#C2D9F8", "#AECBF2", "#A2C2EE"), hex("#6593CF"), hex("#3B64A0"), withAlpha(Qt::white, 0.9),
        hex("#C3DAF9"), hex("#FFE7A0"), hex("#15428B"),
        stops3(hex("#F1F6FD"), hex("#E3EDFA"), hex("#D0E0F6")),
        glass("#F3F8FF", "#DEEBFD", "#CADDF9", "#D8E7FB"), hex("#8DB0E0"), hex("#15428B"), hex("#7396C8"), hex("#FFFFFF"), hex("#D6E4F8"), hex("#15428B"),
        stops2(hex("#93B5EE"), hex("#6F91DB")), hex("#FFFFFF"),
        HeaderLook{hex("#FFFFFF"), hex("#C5D7F6"), hex("#FFFFFF"), hex("#173F84"), hex("#2A5CB8"),
                   hex("#FFFFFF"), hex("#D5E3F9"), hex("#9AB5E3"), hex("#1F4E9A"),
                   hex("#FFFDF2"), hex("#FFD27A"), hex("#DBA647"), hex("#2A5CB8"),
                   hex("#DCE6F8"), hex("#D3DFF6")},
        HeaderLook{hex("#123F9E"), hex("#2F66C8"), hex("#0F3A92"), hex("#FFFFFF"), hex("#FFE9AB"),
                   hex("#5A8FE6"), hex("#2A60C6"), hex("#B4CBF2"), hex("#FFFFFF"),
                   hex("#FFF3D2"), hex("#FFCF72"), hex("#FFE3A0"), hex("#7A4A00"),
                   hex("#F0F4FD"), hex("#E7EEFB")},
        glass("#F6FAFF", "#E2EDFC", "#CCDDF6", "#DAE7F9"), hex("#8DAEDC"), hex("#7F9FCC"), hex("#FFFFFF"),
        glass("#FFFFFF", "#EFF5FD", "#DDE9F9", "#E8F0FB"), hex("#8DAEDC"),
    });

    // 2: olive, picked for an olive window caption.
    p.append(Palette{
        2, "Moss",
        hex("#8A9962"), hex("#8A9962"), hex("#8A9962"), 1,
        glass("#F5F7EA", "#E4EACB", "#CED8AA", "#DBE2BB"), withAlpha(Qt::white, 0.75), hex("#37471A"), withAlpha(Qt::white, 0.55),
        glass("#F6F8ED", "#E6EBD1", "#D0D9B1", "#DDE4C5"), hex("#8A9962"), withAlpha(Qt::white, 0.8), hex("#37471A"),
        kWarmHover, kWarmSelected, kWarmHoverSelected, withAlpha(Qt::white, 0.6), hex("#37471A"),
        hex("#C99A3A"), hex("#37471A"), hex("#37471A"), withAlpha(Qt::white, 0.7),
        glass("#DDE4C4", "#CDD7AE", "#BAC698", "#AEBB89"), hex("#8A9962"), hex("#56662C"), withAlpha(Qt::white, 0.9),
        hex("#D9E0BF"), hex("#FFE7A0"), hex("#37471A"),
        stops3(hex("#F6F7EE"), hex("#ECEFDD"), hex("#DDE3C8")),
        glass("#F8F9F0", "#EAEEDA", "#DBE2C4", "#E4E9D1"), hex("#A5B183"), hex("#37471A"), hex("#8A9962"), hex("#FFFFFF"), hex("#E3E9CF"), hex("#37471A"),
        stops2(hex("#CAD5A6"), hex("#A3B378")), hex("#FFFFFF"),
        HeaderLook{hex("#FFFFFF"), hex("#DAE2BF"), hex("#FFFFFF"), hex("#33441A"), hex("#53701C"),
                   hex("#FFFFFF"), hex("#E4EAD0"), hex("#AEBB89"), hex("#3F531C"),
                   hex("#FFFDF2"), hex("#FFC860"), hex("#DBA647"), hex("#53701C"),
                   hex("#EDF1E0"), hex("#E6EBD5")},
        HeaderLook{hex("#3E501A"), hex("#5B6E30"), hex("#3E4F1B"), hex("#FFFFFF"), hex("#FFF0C2"),
                   hex("#8C9F58"), hex("#5E7230"), hex("#C6D2A4"), hex("#FFFFFF"),
                   hex("#FFF3D2"), hex("#FFCF72"), hex("#FFE3A0"), hex("#6B4500"),
                   hex("#F6F8EF"), hex("#EEF1E3")},
        glass("#FAFBF4", "#ECF0DD", "#DAE1C3", "#E4E9D1"), hex("#A5B183"), hex("#8A9962"), hex("#FFFFFF"),
        glass("#FFFFFF", "#F3F5EA", "#E4E9D3", "#ECEFDF"), hex("#A5B183"),
    });

    // 3: silver, picked for a silver window caption.
    p.append(Palette{
        3, "Pewter",
        hex("#979DAB"), hex("#979DAB"), hex("#979DAB"), 1,
        glass("#FAFAFC", "#E9EBEF", "#D3D6DE", "#DFE1E7"), withAlpha(Qt::white, 0.8), hex("#383D4B"), withAlpha(Qt::white, 0.6),
        glass("#FBFBFD", "#EBECF0", "#D6D9E0", "#E1E3E9"), hex("#979DAB"), withAlpha(Qt::white, 0.85), hex("#383D4B"),
        kWarmHover, kWarmSelected, kWarmHoverSelected, withAlpha(Qt::white, 0.6), hex("#383D4B"),
        hex("#C99A3A"), hex("#383D4B"), hex("#383D4B"), withAlpha(Qt::white, 0.7),
        glass("#E2E4E9", "#D3D6DD", "#C2C6CF", "#B7BBC6"), hex("#979DAB"), hex("#5E6473"), withAlpha(Qt::white, 0.9),
        hex("#DDE0E6"), hex("#FFE7A0"), hex("#383D4B"),
        stops3(hex("#F8F8FA"), hex("#EEEFF2"), hex("#E0E2E7")),
        glass("#FCFCFD", "#EFF0F3", "#E0E2E7", "#E8E9ED"), hex("#AEB3BF"), hex("#383D4B"), hex("#979DAB"), hex("#FFFFFF"), hex("#E4E6EA"), hex("#383D4B"),
        stops2(hex("#D9DCE3"), hex("#B3B8C4")), hex("#FFFFFF"),
        HeaderLook{hex("#FFFFFF"), hex("#DBDEE5"), hex("#FFFFFF"), hex("#2C313D"), hex("#4A5572"),
                   hex("#FFFFFF"), hex("#E6E8ED"), hex("#AEB3BF"), hex("#383D4B"),
                   hex("#FFFDF2"), hex("#FFD27A"), hex("#DBA647"), hex("#4A5572"),
                   hex("#F1F2F5"), hex("#EBECF0")},
        HeaderLook{hex("#444B5A"), hex("#61687A"), hex("#434958"), hex("#FFFFFF"), hex("#FFF0C2"),
                   hex("#8E95A6"), hex("#626979"), hex("#C9CDD6"), hex("#FFFFFF"),
                   hex("#FFF3D2"), hex("#FFCF72"), hex("#FFE3A0"), hex("#6B4500"),
                   hex("#F8F8FA"), hex("#F1F2F5")},
        glass("#FDFDFE", "#EFF0F3", "#DDE0E6", "#E7E9ED"), hex("#AEB3BF"), hex("#979DAB"), hex("#FFFFFF"),
        glass("#FFFFFF", "#F3F4F6", "#E5E7EB", "#EDEEF1"), hex("#AEB3BF"),
    });

    // 4: the dark theme, dark throughout: the areas that carry the application's own controls are
    // dark too, and the palette worked out from them gives those controls light text.
    p.append(Palette{
        4, "Nightfall",
        hex("#141518"), hex("#2A2C30"), hex("#141518"), 1,
        glass("#52555B", "#414449", "#303236", "#37393D"), withAlpha(Qt::white, 0.16), hex("#F3F3F3"), withAlpha(Qt::black, 0.55),
        glass("#505359", "#414449", "#333539", "#3A3C41"), hex("#1A1B1E"), withAlpha(Qt::white, 0.12), hex("#EDEDED"),
        glass("#5E7BA6", "#4E6A94", "#3D5880", "#47628B"), glass("#FFD98C", "#FFC45E", "#F5A232", "#FBC25A"),
        glass("#FFC672", "#FFA63E", "#EA7E12", "#F5A43C"), withAlpha(Qt::white, 0.2), hex("#1E1E1E"),
        hex("#C08A2C"), hex("#1E1E1E"), hex("#EDEDED"), withAlpha(Qt::black, 0.6),
        glass("#4A4D52", "#3E4146", "#303236", "#2A2C30"), hex("#1A1B1E"), hex("#9A9EA6"), withAlpha(Qt::black, 0.8),
        hex("#3A3D42"), hex("#4E6A94"), hex("#EDEDED"),
        stops3(hex("#35373C"), hex("#2F3135"), hex("#292B2F")),
        glass("#585B61", "#474A4F", "#383A3F", "#3F4146"), hex("#1A1B1E"), hex("#F0F0F0"), hex("#1A1B1E"), hex("#6E7279"), hex("#4A4D52"), hex("#F0F0F0"),
        stops2(hex("#3D4045"), hex("#25272A")), hex("#55585E"),
        HeaderLook{hex("#585B61"), hex("#404348"), hex("#6A6D73"), hex("#F0F0F0"), hex("#FFD88A"),
                   hex("#70747B"), hex("#4C4F55"), hex("#8A8E95"), hex("#F0F0F0"),
                   hex("#FFEAB8"), hex("#FFC65E"), hex("#FFE09A"), hex("#3A2600"),
                   hex("#3B3E43"), hex("#36393E")},
        // The special group: a deep, quiet slate, well apart from the amber the pointer and the
        // selection show in, and darker and greyer than the steel blue of the pane hover.
        HeaderLook{hex("#1F2837"), hex("#2E3B50"), hex("#4A5B76"), hex("#FFFFFF"), hex("#FFE3A6"),
                   hex("#56698A"), hex("#34435C"), hex("#7D90AE"), hex("#FFFFFF"),
                   hex("#FFEFC8"), hex("#FFCB66"), hex("#FFE6B0"), hex("#3A2600"),
                   hex("#343A44"), hex("#30353E")},
        glass("#5C5F65", "#484B50", "#333539", "#3B3D41"), hex("#141518"), hex("#17181A"), hex("#72767D"),
        glass("#FAFAFA", "#E8E9EB", "#D5D7DA", "#DFE0E3"), hex("#6C7078"),
    });

    // 5: the default, shown until a theme is chosen: slate title and splitter over quiet, light rows.
    p.append(Palette{
        5, "Corvane",
        hex("#5F7391"), hex("#8797AE"), hex("#2C4262"), 1,
        glass("#56739A", "#445F85", "#344D70", "#3C577B"), withAlpha(Qt::white, 0.28), hex("#FFFFFF"), withAlpha(hex("#1A2B44"), 0.6),
        glass("#F8FAFC", "#E8EDF4", "#D6DFEA", "#E0E7F0"), hex("#9BACC3"), withAlpha(Qt::white, 0.95), hex("#223A5E"),
        glass("#FFFBEA", "#FFF0C4", "#FFE08E", "#FFEBB2"), glass("#FFE7B2", "#FFD38A", "#FFB952", "#FFD386"),
        glass("#FFD08C", "#FFB45C", "#F48C22", "#FAB656"), withAlpha(Qt::white, 0.65), hex("#223A5E"),
        hex("#D9A441"), hex("#223A5E"), hex("#223A5E"), withAlpha(Qt::white, 0.75),
        glass("#5B779D", "#4A6589", "#3B5578", "#344D70"), hex("#2C4262"), hex("#DCE5F0"), withAlpha(hex("#1A2B44"), 0.9),
        hex("#D8E1EC"), hex("#FFEBB2"), hex("#223A5E"),
        stops3(hex("#F4F6FA"), hex("#E9EDF3"), hex("#DAE1EA")),
        glass("#F5F8FB", "#E3E9F1", "#D1DAE6", "#DBE2EC"), hex("#9BACC3"), hex("#223A5E"), hex("#6E819C"), hex("#FFFFFF"), hex("#DFE6EF"), hex("#223A5E"),
        stops2(hex("#C8D3E2"), hex("#9DAEC6")), hex("#FFFFFF"),
        HeaderLook{hex("#FFFFFF"), hex("#D3DDEA"), hex("#FFFFFF"), hex("#223A5E"), hex("#2A62A6"),
                   hex("#FFFFFF"), hex("#E1E8F1"), hex("#A7B6CB"), hex("#2D4A73"),
                   hex("#FFFDF2"), hex("#FFD27A"), hex("#D9A441"), hex("#2A62A6"),
                   hex("#EEF2F7"), hex("#E7ECF3")},
        HeaderLook{hex("#304868"), hex("#4A6488"), hex("#2C4262"), hex("#FFFFFF"), hex("#FFEDC2"),
                   hex("#7390B6"), hex("#48648A"), hex("#B7C7DC"), hex("#FFFFFF"),
                   hex("#FFF3D2"), hex("#FFCF72"), hex("#FFE3A0"), hex("#6B4500"),
                   hex("#F6F8FB"), hex("#EFF2F7")},
        glass("#FBFCFE", "#E9EEF5", "#D5DEE9", "#E0E7EF"), hex("#8797AE"), hex("#8797AE"), hex("#FFFFFF"),
        glass("#FFFFFF", "#F1F4F8", "#E2E8F0", "#EAEEF4"), hex("#8797AE"),
    });

    // 6: heather, a muted violet with rose-tinted states.
    p.append(Palette{
        6, "Heather",
        hex("#9285AD"), hex("#9285AD"), hex("#9285AD"), 1,
        glass("#F6F2FA", "#E5DDF0", "#D1C5E4", "#DDD3EB"), withAlpha(Qt::white, 0.75), hex("#3B2B5A"), withAlpha(Qt::white, 0.55),
        glass("#F8F6FB", "#EBE5F3", "#D9CFE8", "#E4DDEF"), hex("#9E92B8"), withAlpha(Qt::white, 0.85), hex("#3B2B5A"),
        glass("#FFF0F3", "#FFD9E2", "#FBB8CB", "#FDD0DC"), glass("#FFDEC1", "#FFCA9C", "#F9A972", "#FDCCA0"),
        glass("#FFC8A0", "#FFA86E", "#EC8040", "#F5AA78"), withAlpha(Qt::white, 0.6), hex("#3B2B5A"),
        hex("#D08C5C"), hex("#3B2B5A"), hex("#3B2B5A"), withAlpha(Qt::white, 0.7),
        glass("#DDD4EA", "#CEC3E1", "#BCAFD5", "#B1A3CE"), hex("#9E92B8"), hex("#5E4F80"), withAlpha(Qt::white, 0.9),
        hex("#DDD4EA"), hex("#FBB8CB"), hex("#3B2B5A"),
        stops3(hex("#F8F6FB"), hex("#EFEBF5"), hex("#E3DDEC")),
        glass("#FAF8FC", "#EDE8F4", "#DFD7EB", "#E7E1F0"), hex("#B1A6C8"), hex("#3B2B5A"), hex("#9285AD"), hex("#FFFFFF"), hex("#E9E3F1"), hex("#3B2B5A"),
        stops2(hex("#D5CBE6"), hex("#AC9ECB")), hex("#FFFFFF"),
        HeaderLook{hex("#FFFFFF"), hex("#DDD3EB"), hex("#FFFFFF"), hex("#3B2B5A"), hex("#6A48A8"),
                   hex("#FFFFFF"), hex("#E8E1F1"), hex("#B1A6C8"), hex("#4A3870"),
                   hex("#FFFBF6"), hex("#FFB27E"), hex("#D08C5C"), hex("#6A48A8"),
                   hex("#F1EDF6"), hex("#EBE6F2")},
        HeaderLook{hex("#4E3C75"), hex("#6F5A99"), hex("#4E3C75"), hex("#FFFFFF"), hex("#FFE6CC"),
                   hex("#9079BA"), hex("#654F90"), hex("#CFC3E3"), hex("#FFFFFF"),
                   hex("#FFF4EA"), hex("#FFD2AA"), hex("#FFE6CC"), hex("#6B3A14"),
                   hex("#F8F6FB"), hex("#F1EDF6")},
        glass("#FCFBFE", "#EEE9F5", "#DCD3EA", "#E6E0F0"), hex("#B1A6C8"), hex("#9E92B8"), hex("#FFFFFF"),
        glass("#FFFFFF", "#F4F1F8", "#E7E1F0", "#EEEAF4"), hex("#B1A6C8"),
    });
    return p;
}

// ---- drawing helpers ------------------------------------------------------------------------
//
// Every picture is drawn for a scale s (1, or 2 for high-density screens): coordinates below are
// in the pixels of scale 1 and the helpers multiply them, so that the larger picture is the same
// drawing with finer pixels rather than the smaller one enlarged.

QImage opaque(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

QImage clear(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void setRow(QImage &img, int y, const QColor &c)
{
    for (int x = 0; x < img.width(); ++x)
        img.setPixelColor(x, y, c);
}

// A horizontally uniform face: row y gets colourAt(y). Uniform rows are what lets the controls
// tile or stretch the picture sideways without a seam.
template <typename F>
QImage rows(int w, int h, F colourAt)
{
    QImage img = opaque(w, h);
    for (int y = 0; y < h; ++y)
        setRow(img, y, colourAt(y));
    return img;
}

// Draws a translucent shape with antialiased edges: coverage from the path (in scale-1 pixels),
// colour from fill (at the target's size).
void paintMasked(QImage &target, const QPainterPath &path, const QImage &fill, int s)
{
    QImage layer = clear(target.width(), target.height());
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.scale(s, s);
        p.drawPath(path);
        p.resetTransform();
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.drawImage(0, 0, fill);
    }
    QPainter p(&target);
    p.drawImage(0, 0, layer);
}

// A line of scale-1 width along a path in scale-1 pixels.
void strokePath(QImage &target, const QPainterPath &path, const QColor &c, int s)
{
    QPainter p(&target);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 1.0));
    p.drawPath(path);
}

// In target pixels: the glass runs from row top over height rows.
QImage verticalFill(int w, int h, const Glass &g, int top, int height)
{
    QImage img = clear(w, h);
    for (int y = 0; y < h; ++y) {
        const int local = qBound(0, y - top, height - 1);
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, g.at(local, height));
    }
    return img;
}

// Glyphs. At scale 1 they are pixel patterns, drawn without antialiasing so that they stay crisp
// at their own size; at larger scales the shapes those pixels trace are filled, antialiased.
struct Glyph {
    QVector<QPoint> pixels;
    QVector<QPolygonF> shapes; // in scale-1 pixels
};

// A chevron pointing up, 8 wide and 5 high, with a two-pixel stroke.
Glyph chevronUp()
{
    const QVector<QPoint> arm = {{3, 0}, {4, 0}, {2, 1}, {5, 1}, {1, 2}, {6, 2}, {0, 3}, {7, 3}};
    Glyph g;
    g.pixels = arm;
    for (const QPoint &pt : arm)
        g.pixels.append(pt + QPoint(0, 1));
    // The outline of those pixels with the steps smoothed into diagonals: a flat top two pixels
    // wide, arms two pixels deep, the notch under the top flat as the pixels have it.
    g.shapes.append(QPolygonF({{0, 3}, {3, 0}, {5, 0}, {8, 3}, {8, 5}, {5, 2}, {3, 2}, {0, 5}}));
    return g;
}

enum class Direction { Up, Down, Left, Right };

Glyph oriented(const Glyph &up, Direction d)
{
    Glyph out;
    for (const QPoint &pt : up.pixels) {
        switch (d) {
        case Direction::Up: out.pixels.append(pt); break;
        case Direction::Down: out.pixels.append(QPoint(pt.x(), 4 - pt.y())); break;
        case Direction::Left: out.pixels.append(QPoint(pt.y(), pt.x())); break;
        case Direction::Right: out.pixels.append(QPoint(4 - pt.y(), pt.x())); break;
        }
    }
    // The same turns for points between pixels: pixel row y spans y to y + 1, so row 4 - y is
    // the span 5 - y - 1 to 5 - y.
    for (const QPolygonF &shape : up.shapes) {
        QPolygonF turned;
        for (const QPointF &pt : shape) {
            switch (d) {
            case Direction::Up: turned.append(pt); break;
            case Direction::Down: turned.append(QPointF(pt.x(), 5 - pt.y())); break;
            case Direction::Left: turned.append(QPointF(pt.y(), pt.x())); break;
            case Direction::Right: turned.append(QPointF(5 - pt.y(), pt.x())); break;
            }
        }
        out.shapes.append(turned);
    }
    return out;
}

// Two chevrons one behind the other, "gap" pixels apart along the direction they point.
Glyph doubleChevron(Direction d, int gap)
{
    const Glyph one = oriented(chevronUp(), d);
    Glyph g = one;
    const QPoint step = (d == Direction::Up || d == Direction::Down) ? QPoint(0, gap) : QPoint(gap, 0);
    for (const QPoint &pt : one.pixels)
        g.pixels.append(pt + step);
    for (const QPolygonF &shape : one.shapes)
        g.shapes.append(shape.translated(step));
    return g;
}

QSize glyphSize(const Glyph &g)
{
    int w = 0, h = 0;
    for (const QPoint &pt : g.pixels) {
        w = qMax(w, pt.x() + 1);
        h = qMax(h, pt.y() + 1);
    }
    return QSize(w, h);
}

// at: in scale-1 pixels.
void drawGlyph(QImage &img, const Glyph &g, QPoint at, const QColor &c, int s)
{
    QPainter p(&img);
    if (s == 1) {
        for (const QPoint &pt : g.pixels)
            p.fillRect(QRect(at + pt, QSize(1, 1)), c);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    p.translate(at);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    for (const QPolygonF &shape : g.shapes)
        all.addPolygon(shape);
    p.drawPath(all);
}

// Glyph with a one-pixel emboss below it (light under dark glyphs, dark under light ones).
void drawEmbossed(QImage &img, const Glyph &g, QPoint at, const QColor &c, const QColor &shadow, int s)
{
    if (shadow.alpha())
        drawGlyph(img, g, at + QPoint(0, 1), shadow, s);
    drawGlyph(img, g, at, c, s);
}

QPoint centred(const Glyph &g, const QRect &in)
{
    const QSize size = glyphSize(g);
    return QPoint(in.left() + (in.width() - size.width()) / 2, in.top() + (in.height() - size.height()) / 2);
}

QByteArray png(const QImage &img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// ---- the pictures ---------------------------------------------------------------------------

constexpr int kTileWidth = 16;
constexpr int kRow = 32;

// A pane-button row: separator line on top, a highlight under it, then the glass face.
QImage rowPicture(const Glass &g, const QColor &line, const QColor &highlight, int s)
{
    const int h = kRow * s;
    return rows(kTileWidth * s, h, [&](int y) {
        if (y < s)
            return line;
        const QColor c = g.at(y - s, h - s);
        return y < 2 * s ? over(c, highlight) : c;
    });
}

// A band with a highlight row on top and a border row at the bottom.
QImage bandPicture(int height, const Glass &g, const QColor &highlight, const QColor &bottom, int s)
{
    const int h = height * s;
    return rows(kTileWidth * s, h, [&](int y) {
        if (y >= h - s)
            return bottom;
        const QColor c = g.at(y, h - s);
        return y < s ? over(c, highlight) : c;
    });
}

QImage titlePicture(const Palette &p, int s) { return bandPicture(28, p.title, p.titleHighlight, p.titleBorder, s); }

QImage toolTitlePicture(const Palette &p, int s) { return bandPicture(24, p.toolTitle, p.rowHighlight, p.toolLine, s); }

QImage zoomBarPicture(const Palette &p, int s) { return bandPicture(48, p.zoomBar, withAlpha(Qt::white, 0.7), p.zoomLine, s); }

QImage splitterPicture(const Palette &p, int s)
{
    const int h = 7 * s;
    return rows(kTileWidth * s, h, [&](int y) {
        if (y < s)
            return p.splitterLine;
        const QColor c = p.splitter.at(y - s, h - s);
        return y < 2 * s ? over(c, withAlpha(Qt::white, 0.35)) : c;
    });
}

// Nine raised dots, the grip of the splitter: square at scale 1, where a dot is two pixels,
// rounded where there are pixels enough to show it.
QImage gripperPicture(const Palette &p, int s)
{
    QImage img = clear(36 * s, 5 * s);
    QPainter g(&img);
    g.scale(s, s);
    if (s > 1)
        g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    auto dot = [&](double x, double y, const QColor &c) {
        g.setBrush(c);
        if (s == 1)
            g.drawRect(QRectF(x, y, 2, 2));
        else
            g.drawRoundedRect(QRectF(x, y, 2, 2), 0.6, 0.6);
    };
    for (int i = 0; i < 9; ++i) {
        const int x = 4 * i + 1;
        dot(x + 1, 2, p.gripShadow);
        dot(x, 1, p.gripDot);
    }
    return img;
}

QImage shrinkPicture(const Palette &p, bool hovered, bool shrunk, int s)
{
    QImage img = clear(22 * s, 22 * s);
    const Glyph glyph = doubleChevron(shrunk ? Direction::Right : Direction::Left, 4);
    if (hovered) {
        QPainterPath face;
        face.addRoundedRect(QRectF(0.5, 0.5, 21, 21), 3, 3);
        // The dark theme's pane hover is dark; its shrink button lights up like a selection.
        const Glass g = p.number == 4 ? p.selected : p.hover;
        paintMasked(img, face, verticalFill(22 * s, 22 * s, g, s, 20 * s), s);
        QPainterPath inner;
        inner.addRoundedRect(QRectF(1.5, 1.5, 19, 19), 2, 2);
        strokePath(img, inner, withAlpha(Qt::white, 0.7), s);
        strokePath(img, face, p.hotBorder, s);
        drawEmbossed(img, glyph, centred(glyph, QRect(0, 0, 22, 22)), p.hotGlyph, withAlpha(Qt::white, 0.6), s);
    } else {
        drawEmbossed(img, glyph, centred(glyph, QRect(0, 0, 22, 22)), p.titleText, p.titleShadow, s);
    }
    return img;
}

QImage menuPicture(const Palette &p, int s)
{
    QImage img = clear(16 * s, 16 * s);
    const Glyph glyph = doubleChevron(Direction::Right, 4);
    drawEmbossed(img, glyph, centred(glyph, QRect(0, 0, 16, 16)), p.menuGlyph, p.menuShadow, s);
    return img;
}

QImage signPicture(const Palette &p, bool plus, int s)
{
    const int n = 9 * s;
    QImage img = opaque(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int ux = x / s, uy = y / s; // the scale-1 pixel this one lies in
            const bool edge = ux == 0 || uy == 0 || ux == 8 || uy == 8;
            img.setPixelColor(x, y, edge ? p.signBorder : mix(p.signTop, p.signBottom, double(y - s) / (7 * s - 1)));
        }
    // Softened corners read as a rounded box at this size.
    for (const QPoint c : {QPoint(0, 0), QPoint(8, 0), QPoint(0, 8), QPoint(8, 8)})
        for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx)
                img.setPixelColor(c.x() * s + dx, c.y() * s + dy, mix(p.signBorder, p.signTop, 0.45));
    QPainter g(&img);
    g.scale(s, s);
    g.fillRect(QRect(2, 4, 5, 1), p.signGlyph);
    if (plus)
        g.fillRect(QRect(4, 2, 1, 5), p.signGlyph);
    return img;
}

QImage stretchedGradient(int w, int h, const Stops &stops, int s)
{
    const int height = h * s;
    return rows(w * s, height, [&](int y) { return stops.at(height > 1 ? double(y) / (height - 1) : 0.0); });
}

// The header of an explorer group: a band with rounded corners and a round chevron button at its
// right. Expanded groups (collapse pictures) round only the top corners, so the header joins the
// content area; collapsed ones (expand pictures) stand alone, rounded all round.
QImage headerPicture(const HeaderLook &look, bool collapse, bool highlight, int s)
{
    const int w = 200, h = 37;
    const int W = w * s, H = h * s;
    QImage img = clear(W, H);
    const double r = 5;
    QPainterPath band;
    if (collapse) {
        band.moveTo(0, h);
        band.lineTo(0, r);
        band.quadTo(0, 0, r, 0);
        band.lineTo(w - r, 0);
        band.quadTo(w, 0, w, r);
        band.lineTo(w, h);
        band.closeSubpath();
    } else {
        band.addRoundedRect(QRectF(0, 0, w, h), r, r);
    }
    // A light band brightens under the pointer; a dark one keeps its depth (its caption is light)
    // and shows the pointer through the caption colour and the button alone.
    const bool light = themestool::relativeLuminance(mix(look.bandLeft, look.bandRight, 0.5)) > 0.4;
    const double sheenTop = light ? 0.22 : 0.12;
    const int sheenRows = (h / 2) * s;
    QImage fill = clear(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            QColor c = mix(look.bandLeft, look.bandRight, std::pow(double(x) / (W - 1), 0.8));
            // a soft sheen over the upper half
            const double sheen = y < sheenRows ? sheenTop * (1.0 - double(y) / sheenRows) : 0.0;
            c = over(c, withAlpha(Qt::white, sheen));
            if (highlight && light)
                c = over(c, withAlpha(Qt::white, 0.10));
            fill.setPixelColor(x, y, c);
        }
    paintMasked(img, band, fill, s);
    {
        QPainterPath edge;
        if (collapse) {
            edge.moveTo(0.5, h);
            edge.lineTo(0.5, r);
            edge.quadTo(0.5, 0.5, r, 0.5);
            edge.lineTo(w - r, 0.5);
            edge.quadTo(w - 0.5, 0.5, w - 0.5, r);
            edge.lineTo(w - 0.5, h);
        } else {
            edge.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), r, r);
        }
        strokePath(img, edge, withAlpha(look.outline, 0.85), s);
    }

    // The round button, 24 x 24, 6 pixels in from the right edge, centred in the band.
    const QRectF circle(w - 6 - 24 + 0.5, (h - 24) / 2 + 0.5, 23, 23);
    if (highlight) {
        QPainterPath glow;
        glow.addEllipse(circle.adjusted(-1.5, -1.5, 1.5, 1.5));
        QImage glowFill = clear(W, H);
        glowFill.fill(withAlpha(look.hotBorder, 0.55));
        paintMasked(img, glow, glowFill, s);
    }
    QPainterPath disc;
    disc.addEllipse(circle);
    const QColor top = highlight ? look.hotTop : look.buttonTop;
    const QColor bottom = highlight ? look.hotBottom : look.buttonBottom;
    const Glass face{top, mix(top, bottom, 0.45), mix(top, bottom, 0.7), bottom};
    paintMasked(img, disc, verticalFill(W, H, face, int(circle.top()) * s, 23 * s), s);
    QPainterPath shine;
    shine.addEllipse(circle.adjusted(1, 1, -1, -1));
    strokePath(img, shine, withAlpha(Qt::white, highlight ? 0.7 : 0.5), s);
    strokePath(img, disc, highlight ? look.hotBorder : look.buttonBorder, s);
    const Glyph glyph = doubleChevron(collapse ? Direction::Up : Direction::Down, 5);
    const QRect box(int(circle.left() - 0.5), int(circle.top() - 0.5), 24, 24);
    drawGlyph(img, glyph, centred(glyph, box), highlight ? look.hotChevron : look.chevron, s);
    return img;
}

// The zoom bar's separator: a groove that fades out at both ends.
QImage separatorPicture(const Palette &p, bool reflected, int s)
{
    const int w = 8 * s, h = 40 * s;
    QImage img = clear(w, h);
    for (int y = 0; y < h; ++y) {
        const double t = (y + 0.5) / h;
        // Strongest in the middle; the reflection (its top touches the bar) fades away downwards.
        double a = qBound(0.0, std::sin(M_PI * t) * 1.25, 1.0);
        if (reflected)
            a *= 0.45 * (1.0 - t);
        for (int dx = 0; dx < s; ++dx) {
            img.setPixelColor(3 * s + dx, y, withAlpha(p.separatorDark, a));
            img.setPixelColor(4 * s + dx, y, withAlpha(p.separatorLight, a * 0.9));
        }
    }
    return img;
}

QImage stackButtonPicture(const Palette &p, int s)
{
    const int w = 160, h = 32;
    QImage img = clear(w * s, h * s);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 7, 7);
    paintMasked(img, shape, verticalFill(w * s, h * s, p.stack, s, (h - 2) * s), s);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 6, 6);
    strokePath(img, inner, withAlpha(Qt::white, 0.8), s);
    strokePath(img, shape, p.stackBorder, s);
    return img;
}

QHash<QString, QImage> drawPictures(const Palette &p, int s)
{
    QHash<QString, QImage> pic;
    pic.insert("FORM_BACKGROUND", stretchedGradient(64, 512, p.form, s));
    pic.insert("TITLE_BACKGROUND", titlePicture(p, s));
    pic.insert("TOOLTITLE_BACKGROUND", toolTitlePicture(p, s));
    pic.insert("SIGNS_MINUS", signPicture(p, false, s));
    pic.insert("SIGNS_PLUS", signPicture(p, true, s));
    pic.insert("ZOOMNAVBAR_BAR", zoomBarPicture(p, s));
    pic.insert("ZOOMNAVBAR_STACKBUTTON", stackButtonPicture(p, s));
    pic.insert("ZOOMNAVBAR_SEPARATOR", separatorPicture(p, false, s));
    pic.insert("ZOOMNAVBAR_REFLECTEDSEPARATOR", separatorPicture(p, true, s));
    pic.insert("EXPLORERBAR_BACKGROUND", stretchedGradient(64, 512, p.explorer, s));
    for (const auto &[prefix, look] : {std::pair<const char *, const HeaderLook *>{"NORMAL", &p.normal},
                                       std::pair<const char *, const HeaderLook *>{"SPECIAL", &p.special}}) {
        const QString base = QStringLiteral("EXPLORERBAR_%1GROUP").arg(QLatin1String(prefix));
        pic.insert(base + "BACKGROUND", stretchedGradient(64, 128, stops2(look->groupTop, look->groupBottom), s));
        pic.insert(base + "COLLAPSEHIGHLIGHT", headerPicture(*look, true, true, s));
        pic.insert(base + "COLLAPSENOTHIGHLIGHT", headerPicture(*look, true, false, s));
        pic.insert(base + "EXPANDHIGHLIGHT", headerPicture(*look, false, true, s));
        pic.insert(base + "EXPANDNOTHIGHLIGHT", headerPicture(*look, false, false, s));
    }
    const QImage idle = rowPicture(p.row, p.rowLine, p.rowHighlight, s);
    const QImage hover = rowPicture(p.hover, p.rowLine, p.stateHighlight, s);
    const QImage selected = rowPicture(p.selected, p.rowLine, p.stateHighlight, s);
    const QImage hoverSelected = rowPicture(p.hoverSelected, p.rowLine, p.stateHighlight, s);
    pic.insert("PANEL_BACKGROUND", idle);
    pic.insert("PANELBUTTON_FOCUSEDSELECTED", hoverSelected);
    pic.insert("PANELBUTTON_FOCUSEDNOTSELECTED", hover);
    pic.insert("PANELBUTTON_NOTFOCUSEDSELECTED", selected);
    pic.insert("OVERFLOWPANEL_BACKGROUND", idle);
    pic.insert("OVERFLOWPANEL_MENUBUTTON", menuPicture(p, s));
    pic.insert("OVERFLOWPANELBUTTON_FOCUSEDSELECTED", hoverSelected);
    pic.insert("OVERFLOWPANELBUTTON_FOCUSEDNOTSELECTED", hover);
    pic.insert("OVERFLOWPANELBUTTON_NOTFOCUSEDSELECTED", selected);
    pic.insert("SPLITTER_BACKGROUND", splitterPicture(p, s));
    pic.insert("SPLITTER_GRIPPER", gripperPicture(p, s));
    pic.insert("SHRINKBUTTON_FOCUSEDSHRUNK", shrinkPicture(p, true, true, s));
    pic.insert("SHRINKBUTTON_FOCUSEDNOTSHRUNK", shrinkPicture(p, true, false, s));
    pic.insert("SHRINKBUTTON_NOTFOCUSEDSHRUNK", shrinkPicture(p, false, true, s));
    pic.insert("SHRINKBUTTON_NOTFOCUSEDNOTSHRUNK", shrinkPicture(p, false, false, s));
    return pic;
}

Theme drawTheme(const Palette &p)
{
    Theme t;
    t.id = QString::number(p.number);
    t.name = QString::fromLatin1(p.name);
    const QHash<QString, QImage> pic = drawPictures(p, 1);
    const QHash<QString, QImage> pic2 = drawPictures(p, 2);
    QHash<QString, qint64> num;
    auto colour = [&](const char *member, const QColor &c) { num.insert(QString::fromLatin1(member), themestool::valueFromColour(c)); };

    colour("CONTAINER_BORDERCOLOR", p.containerBorder);
    colour("TITLE_BORDERCOLOR", p.titleBorder);
    num.insert("TITLE_BACKGROUND_LEFT", p.titleLeft);
    colour("TITLE_FONTCOLOR", p.titleText);
    colour("TOOLTITLE_FONTCOLOR", p.toolText);
    colour("EXPLORERBAR_BORDERCOLOR", p.explorerBorder);
    for (const auto &[prefix, look] : {std::pair<const char *, const HeaderLook *>{"NORMAL", &p.normal},
                                       std::pair<const char *, const HeaderLook *>{"SPECIAL", &p.special}}) {
        const QString base = QStringLiteral("EXPLORERBAR_%1GROUP").arg(QLatin1String(prefix));
        num.insert(base + "HIGHLIGHT_FORECOLOR", themestool::valueFromColour(look->textHighlight));
        num.insert(base + "NOTHIGHLIGHT_FORECOLOR", themestool::valueFromColour(look->text));
    }
    colour("CORVANENAVBAR_BORDERCOLOR", p.navBorder);
    colour("PANELBUTTON_SELECTED_FONTCOLOR", p.selectedText);
    colour("PANELBUTTON_NOTSELECTED_FONTCOLOR", p.rowText);
    colour("PANELVERTICAL_FOCUSED_BACKCOLOR", p.verticalHover);
    colour("PANELVERTICAL_NOTFOCUSED_BACKCOLOR", p.verticalBack);
    colour("PANELVERTICAL_FONTCOLOR", p.verticalText);

    // In key-table order, each picture followed by its double-size drawing, so that the folders
    // and the file list members alike.
    const QString twice = QLatin1String(kDoubleSizeSuffix);
    for (int k = 0; k < themeKeyCount(); ++k) {
        const QString name = QString::fromLatin1(themeKeys()[k].member);
        if (pic.contains(name)) {
            t.members.append(Member{name, QStringLiteral("0"), png(pic.value(name))});
            const QImage large = pic2.value(name);
            if (large.size() != pic.value(name).size() * 2)
                qFatal("the art of theme %s draws %s at double size wrongly", p.name, qPrintable(name));
            t.members.append(Member{name + twice, QStringLiteral("0"), png(large)});
        } else if (num.contains(name)) {
            t.members.append(Member{name, QString::number(num.value(name)), {}});
        } else {
            qFatal("the art of theme %s has no %s", p.name, qPrintable(name));
        }
    }
    return t;
}

} // namespace

ThemeSet drawThemes()
{
    ThemeSet set;
    for (const Palette &p : palettes())
        set.themes.append(drawTheme(p));
    return set;
}

} // namespace corvane::artgen
