/*
 * Describes six themes as palettes and turns them into the set that the tool writes out.
 * palettes() gives each theme's number, name, gradients and colours; drawThemes() passes each
 * palette to draw() and copies the resulting names, values and PNG data into the themestool types.
 * The first three palettes share the warm state gradients defined at the top, while the other
 * three bring their own. The order of the palettes carries meaning, because it becomes the order
 * of the set and because one palette is adjusted by its index at the end.
 */
#include "ThemeArt.h"

#include "theme/ThemeMaker_p.h"

namespace corvane::artgen {

using themestool::Member;
using themestool::Theme;
using themestool::ThemeSet;
using namespace ThemeMaker;

namespace {

// The warm pointer and selection states the office look is known for, shared by the first three
// themes; the others draw their own, deeper or tinted to their chrome.
const Glass kWarmHover = glass("#FFFCEB", "#FFF0BC", "#FFE07E", "#FFEEAD");
// The selected state has to stay apart from the plain hover, so it is a step deeper at each stop:
// the third stop, the deepest of the four, goes from #FFE07E for hover to #FFB64C here. A change
// to one of these shared gradients redraws themes 1, 2 and 3 together and leaves 4, 5 and 6 as
// they are.
const Glass kWarmSelected = glass("#FFE8B5", "#FFD28C", "#FFB64C", "#FFD486");
// The deepest of the three, for an item that is selected and under the pointer at once. Its third
// stop is #F68A1E, against #FFB64C for selected alone, so moving the pointer onto a selected item
// still shows a difference. Keep that order of depth when the colours are tuned, or two of the
// states become hard to tell apart.
const Glass kWarmHoverSelected = glass("#FFCF8E", "#FFB25A", "#F68A1E", "#FBB452");

// Palette and HeaderLook are filled by position, so each value must stand where the struct
// declares its member. Many neighbours are plain colours of one type: a HeaderLook takes fifteen
// in a row, and two that are swapped still compile and just draw the wrong part in the wrong
// colour. Each palette holds two HeaderLooks, the second for the special group. When a member is
// added in the middle of either struct, all six entries have to gain a value at the same place.
QVector<Palette> palettes()
{
    // The entries are appended in theme-number order, so the palette numbered n sits at index n -
    // 1: Lagoon, number 1, is p[0] and Nightfall, number 4, is p[3]. The adjustment at the end of
    // this function relies on that, and so does the order drawThemes() promises. A further theme
    // belongs at the end with the next number; put in before Nightfall, it would push Nightfall
    // away from p[3] and the adjustment would hit another theme.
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
    // The dark theme's pane hover is dark; its shrink button lights up like a selection.
    p[3].shrinkShowsSelection = true;
    // The vector is built anew on each call and returned by value, so a caller may alter its copy
    // without changing what the next call returns. The adjustment just above has to come before
    // this return and after the fourth append, since p[3] does not exist earlier.
    return p;
}

} // namespace

// Translates from the maker's types to the themes tool's types, one theme for each palette, so the
// set holds six. No error is reported from here: the work is in memory, and main() first meets a
// failure when it writes the set to the folders.
ThemeSet drawThemes()
{
    ThemeSet set;
    // The loop keeps the vector that palettes() returns alive until it ends, so the reference p
    // stays valid throughout. Do not keep a pointer or reference to p beyond the loop, because the
    // vector goes away with it.
    for (const Palette &p : palettes()) {
        // Held in a local of its own because both the name and the members are read from it below.
        // Calling draw() again for each of them would repeat the drawing of the whole theme.
        const Drawn drawn = draw(p);
        Theme t;
        // The themes tool takes numbers as decimal text, here and for the member values below: the
        // palette numbered 4 gets the id "4". The id comes from the palette's own number, not from
        // its position in the list, so the two have to be kept in step by hand.
        t.id = QString::number(p.number);
        t.name = drawn.name;
        // Two types called Member are in reach. The using-declaration at the top makes the bare
        // name mean themestool::Member, and it wins over the one that the using-directive brings
        // in from ThemeMaker, so the source type has to be qualified here. The members keep the
        // order in which draw() lists them, and a value of 12 is stored as the text "12".
        for (const ThemeMaker::Member &m : drawn.members)
            t.members.append(Member{m.name, QString::number(m.value), m.png});
        // Appended only when its members are complete: the set stores a copy, so a change made to
        // t after this line would not reach it.
        set.themes.append(t);
    }
    return set;
}

} // namespace corvane::artgen
