#pragma once
// The themes tool's work, kept apart from its command line so that tests call it directly.
//
// Two forms of the same themes:
// - the themes file (dataset XML, see ARCHITECTURE.md "Themes file"), which the application reads;
// - a folder of theme folders, which people edit and review: one folder "<n>-<Name>" per theme,
//   n giving the file order, holding one PNG or BMP file per picture member (named by member, e.g.
//   TITLE_BACKGROUND.png) and values.txt with "Name = <theme name>" and "MEMBER = number" lines
//   (colours may be written #RRGGBB).

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

#include "theme/ThemeMaker_p.h"

namespace corvane::themestool {

struct Member {
    QString name;        // as written (trimmed)
    QString valueText;   // MemberValue as written (trimmed); empty when absent
    QByteArray image;    // the picture file's bytes; empty for a number member
    bool isPicture() const { return !image.isEmpty(); }
    // The whole number in valueText; false when it is none.
    bool number(qint64 *value) const;
};

struct Theme {
    QString id;          // ThemeID as written (trimmed)
    QString name;        // trimmed
    QVector<Member> members; // in row order; a later row of the same name wins
    // The effective member of that name (case-insensitive), or nullptr.
    const Member *member(const QString &name) const;
};

struct ThemeSet {
    QVector<Theme> themes;   // in file order: position + 1 is the theme number
    int unmatchedRows = 0;   // detail rows whose ThemeID no header row carries
};

// ---- themes file ----------------------------------------------------------------------------

// Reads the file with the library's reader; a file that it refuses, or that holds a picture that
// is not base64, is refused here too.
bool readThemesFile(const QString &path, ThemeSet *set, QString *error);
bool parseThemesXml(const QByteArray &bytes, ThemeSet *set, QString *error);
// Whether the set can be written as a themes file that reads back as the same set and that the
// library takes: at least one theme and one member row (a file lacking either table is refused),
// names without control characters, characters XML cannot carry or white space at their ends
// (the reader trims), values whole numbers within the library's range, the reader's bounds kept.
// The error names the theme and the member.
bool canWriteThemesFile(const ThemeSet &set, QString *error);
// The themes file text. Theme i gets ThemeID i + 1, picture rows MemberValue 0.
QByteArray themesXml(const ThemeSet &set);
// Refuses what canWriteThemesFile refuses. Writes atomically: a failed write leaves an existing
// file as it was.
bool writeThemesFile(const ThemeSet &set, const QString &path, QString *error);

// ---- theme folders --------------------------------------------------------------------------

bool readThemeFolders(const QString &folder, ThemeSet *set, QString *error);
enum class FolderMode {
    NewOnly,       // the target must be empty or not exist yet
    ReplaceThemes, // theme folders "<n>-..." already in the target are removed first (only if
                   // they hold nothing but pictures and values.txt)
};
bool writeThemeFolders(const ThemeSet &set, const QString &folder, FolderMode mode, QString *error);
// Parses one values.txt; lineErrors gets "line n: ..." entries.
bool parseValues(const QByteArray &text, QString *themeName, QVector<Member> *members, QStringList *lineErrors);
QByteArray valuesText(const Theme &theme);

// Differences between two sets, pictures compared pixel by pixel; empty when they agree.
QStringList compareThemeSets(const ThemeSet &a, const ThemeSet &b);

// ---- checks ---------------------------------------------------------------------------------

// A caption colour and what lies behind it. caption empty: the window text of the theme's palette
// (given or worked out), which the application's own controls use on these backgrounds; "#RRGGBB":
// that colour, whatever the theme. check() also measures every text role of the palette against
// its backgrounds (ThemePalette::textPairs()).
struct ContrastPair {
    const char *caption;
    const char *background; // a picture member (its mean colour counts) or a colour member
};
const QVector<ContrastPair> &contrastPairs();
constexpr double kMinimumContrast = 4.5;

// How the controls show each picture: tiled from the top left, stretched, or at its own size.
// Expected sizes (0 = any) are what ARCHITECTURE.md "Control geometry" gives.
enum class Placement { Tiled, Stretched, Natural };
struct PictureUse {
    const char *member;
    Placement placement;
    int width;
    int height;
    const char *backdrop; // the picture it is drawn over in the controls (for review), or nullptr
};
const QVector<PictureUse> &pictureUses();
const PictureUse *pictureUse(const QString &member);

double relativeLuminance(const QColor &c);
double contrastRatio(const QColor &a, const QColor &b);
// Mean of the visible colour, weighted by opacity; invalid when the picture is fully transparent.
QColor meanColour(const QImage &image);
QColor colourFromValue(qint64 bgr);
qint64 valueFromColour(const QColor &c);

// Colour differences, in CIE76 \u0394E (the distance in CIE L*a*b*): about 2.3 is the smallest
// difference people notice side by side.
// The mean over two pictures of one size, each laid over a plain backdrop; -1 when the sizes differ.
double meanDeltaE(const QImage &a, const QImage &b, const QColor &backdrop);
// The mean over the tenth of the pixels that differ most: where the eye goes when a state changes.
// A face that changes as a whole counts as its mean; a header whose button alone lights up counts
// by the button.
double salientDeltaE(const QImage &a, const QImage &b, const QColor &backdrop);
// A double-size picture made smaller (area averaging) against the plain picture; -1 unless it is
// exactly twice the size.
double doubleSizeDifference(const QImage &plain, const QImage &large, const QColor &backdrop);
// Antialiased shapes come out softer than the pixel patterns of the plain pictures and no
// pixel-exact; a different drawing (another colour, a missing part) lies far above this.
constexpr double kMaxDoubleSizeDifference = 6.0;

// The states of a button family: at rest, under the pointer, selected (nullptr: the family has no
// selection). A colour member stands for a face of that colour.
struct StateFamily {
    const char *name;
    const char *normal;
    const char *hover;
    const char *selected;
};
const QVector<StateFamily> &stateFamilies();
constexpr double kMinimumStateDifference = 20.0;

struct CheckResult {
    QStringList errors;
    QStringList warnings;
    QStringList lines;     // the report, in order
    bool ok() const { return errors.isEmpty(); }
};
// verbose: every contrast ratio, not only the lowest of each theme.
CheckResult check(const ThemeSet &set, bool verbose = false);
// What check() finds in one theme on its own, without the theme's label in front and without
// the findings about a whole file (the number of themes): for the theme editor, as it is picked.
struct ThemeFindings {
    QStringList errors;
    QStringList warnings;
};
ThemeFindings checkTheme(const Theme &theme);

// ---- made themes ----------------------------------------------------------------------------

// A theme worked out of colours by the library's theme maker, as the tool holds it.
Theme themeFromDrawn(const ThemeMaker::Drawn &drawn);
// "#RRGGBB" (six hex digits, nothing else) as a colour; false for anything else.
bool parseAccent(const QString &text, QColor *colour);
// Makes a theme from the recipe and appends it to the set: a new theme number after the others,
// which keep theirs and their members. Refuses a name a theme of the set has (ignoring case and the
// white space at its ends) and a set holding rows of no theme (a rewrite would drop them).
bool addMadeTheme(ThemeSet *set, const ThemeMaker::Recipe &recipe, QString *error);
// The work of "new" (and of the theme editor's save): reads the themes file at path (none there: a
// new file is made), adds the theme made from recipe (addMadeTheme) and writes the file through
// writeThemesFile. On any refusal nothing is written and a file already there stays as it was; the
// error says why (with the file's path). number gets the new theme's number.
bool addMadeThemeToFile(const QString &path, const ThemeMaker::Recipe &recipe, int *number, QString *error);

// ---- review ---------------------------------------------------------------------------------

// Every picture of every theme, as the controls show it, with labels; colours as swatches. At
// scale 2 the sheet is drawn for a device pixel ratio of 2 with the double-size pictures.
QImage contactSheet(const ThemeSet &set, const QString &title, int scale = 1);

} // namespace corvane::themestool
