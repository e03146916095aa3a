/*
 * Reads, writes, compares, checks and draws sets of themes, kept either as one XML themes file or
 * as numbered folders with a values.txt and picture files. Both readers fill a ThemeSet, which the
 * writers, check(), compareThemeSets() and contactSheet() take from there. A reader builds its
 * result apart and hands it over only on success; failures come back as false with a text in
 * *error. The key tables supply the member names, kinds and order, and where a name occurs more
 * than once in a theme the last row counts. A made theme passes through addMadeTheme(), which
 * tests the recipe against the set before drawing it, and is then written like any other.
 */
#include "ThemesTool.h"

#include "controls/zoombar/StackButtonLook_p.h"
#include "theme/ThemeKeys.h"
#include "theme/ThemePalette_p.h"
#include "theme/ThemesFile_p.h"
#include "theme/ThemesManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <tuple>
#include <vector>
#include <cmath>

namespace corvane::themestool {

namespace {

const QString kValuesFile = QStringLiteral("values.txt");

// Goes by the first bytes and not by a file name. check() needs this before decoding, because
// QImage would also load formats that are neither PNG nor BMP.
bool isPng(const QByteArray &b) { return b.startsWith("\x89PNG\r\n\x1a\n"); }
bool isBmp(const QByteArray &b) { return b.startsWith("BM"); }

QString quoted(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// The index counts from 0 and is shown from 1. checkTheme() recognises the messages about its
// theme by this label followed by a colon and a blank, so messages in check() have to begin that
// way.
QString themeLabel(int index, const Theme &t)
{
    return QStringLiteral("theme %1 %2").arg(index + 1).arg(quoted(t.name));
}

// Every member the controls look up: the key table, then the optional members.
int knownMemberCount() { return themeKeyCount() + optionalThemeKeyCount(); }

// Position of a member in the key tables, so that every theme lists its members in one order.
int keyOrder(const QString &member)
{
    // Built once, at the first call. Lookups turn the member to upper case while the table names
    // go in as they stand, so a table name has to be upper case to be found.
    static const QHash<QString, int> order = [] {
        QHash<QString, int> h;
        for (int i = 0; i < themeKeyCount(); ++i)
            h.insert(QString::fromLatin1(themeKeys()[i].member), i);
        for (int i = 0; i < optionalThemeKeyCount(); ++i)
            h.insert(QString::fromLatin1(optionalThemeKeys()[i].member), themeKeyCount() + i);
        return h;
    }();
    // A double-size picture comes right after its plain one.
    const QString base = doubleSizeBase(member);
    // Positions are doubled to leave room for the double-size picture: the member at position 3
    // sorts as 6, its double-size picture as 7 and the next member as 8. A name in neither table
    // takes the position behind the last one.
    if (!base.isEmpty())
        return 2 * order.value(base.toUpper(), knownMemberCount()) + 1;
    return 2 * order.value(member.toUpper(), knownMemberCount());
}

// With N known members the highest known position is 2 * (N - 1) + 1, so 2 * N and above mean
// unknown. The double-size name of a known member counts as known too, whatever kind the member
// is.
bool isKnownMember(const QString &member) { return keyOrder(member) < 2 * knownMemberCount(); }

// A member name a file can carry: an identifier, or one with the double-size suffix.
bool isMemberName(const QString &name)
{
    return ThemesManager::isIdentifier(name) || !doubleSizeBase(name).isEmpty();
}

void sortMembers(QVector<Member> *members)
{
    // Unknown members share one position, so their names decide. The sort is stable because rows
    // of the same name must keep their order: the last of them is the one that counts.
    std::stable_sort(members->begin(), members->end(), [](const Member &a, const Member &b) {
        const int oa = keyOrder(a.name), ob = keyOrder(b.name);
        if (oa != ob)
            return oa < ob;
        return a.name.toUpper() < b.name.toUpper();
    });
}

// The members that count: the last row of each name, in the order of first appearance.
QVector<Member> effectiveMembers(const Theme &t)
{
    // The hash maps an upper-case name to its place in the result, and a later row overwrites that
    // place. Rows A=1, B=2, a=3 come out as a=3, B=2.
    QVector<Member> out;
    QHash<QString, int> at;
    for (const Member &m : t.members) {
        const QString key = m.name.toUpper();
        const auto it = at.constFind(key);
        if (it == at.constEnd()) {
            at.insert(key, int(out.size()));
            out.append(m);
        } else {
            out[*it] = m;
        }
    }
    return out;
}

bool hasControlCharacters(const QString &s)
{
    // Tab and line break count as control characters too. A line break in a theme name would split
    // the Name line of values.txt in two.
    for (const QChar ch : s)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return true;
    return false;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // QSaveFile writes to a temporary file and puts it in place of the old one at commit(). A
    // failed open, a short write or a failed commit therefore leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

// Gives "#RRGGBB" in capitals and drops the alpha value; parseValues() reads the same form back.
QString hexColour(const QColor &c) { return c.name(QColor::HexRgb).toUpper(); }

const QRegularExpression &themeFolderPattern()
{
    // One to four digits, a hyphen and any name, even none: "12-Sea" matches with 12 as its first
    // group, "12345-Sea" does not. Reading uses the pattern to find theme folders, writing to find
    // the old ones it replaces.
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,4})-(.*)$"));
    return re;
}

} // namespace

// ---- model ----------------------------------------------------------------------------------

bool Member::number(qint64 *value) const
{
    // The text has to be a whole number in base 10, so an empty text gives false. On failure
    // *value keeps what it held, and a null pointer is allowed for callers that only want to test
    // the text.
    bool ok = false;
    const qint64 v = valueText.toLongLong(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

const Member *Theme::member(const QString &name) const
{
    // Searches to the end on purpose: the last row of a name counts, as in effectiveMembers(). The
    // pointer leads into this theme's own list and is valid only until that list changes; null
    // means there is no such member.
    const Member *found = nullptr;
    for (const Member &m : members)
        if (m.name.compare(name, Qt::CaseInsensitive) == 0)
            found = &m;
    return found;
}

QColor colourFromValue(qint64 bgr)
{
    // Red sits in the lowest byte and blue in the third: 1971210 is 10 + 20 * 256 + 30 * 65536 and
    // gives red 10, green 20, blue 30. Higher bits are ignored, so callers that care test the
    // range from 0 to 0xFFFFFF first.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The inverse of colourFromValue(): red 10, green 20, blue 30 give 1971210. Alpha has no place in
// the number and is lost.
qint64 valueFromColour(const QColor &c) { return c.red() + c.green() * 256 + c.blue() * 65536; }

// ---- themes file ----------------------------------------------------------------------------

static bool fromThemesFile(const ThemesFile &file, ThemeSet *set, QString *error)
{
    // Built apart from the caller's set, which stays untouched when a row turns out to be
    // unreadable halfway.
    ThemeSet out;
    QHash<QString, QVector<int>> byId;
    const auto &details = file.details();
    // Groups the rows by ThemeID in one pass and keeps their order in the file, on which the rule
    // that the later row counts depends.
    for (int i = 0; i < details.size(); ++i)
        byId[details[i].themeId].append(i);
    QSet<QString> headerIds;
    // Rows join their header by the id exactly as written; only the id kept in the theme is
    // trimmed. Themes keep the order of the headers, whatever order the rows have.
    for (const ThemesFile::HeaderRow &h : file.headers()) {
        headerIds.insert(h.themeId);
        Theme t;
        t.id = h.themeId.trimmed();
        t.name = h.themeName.trimmed();
        for (int i : byId.value(h.themeId)) {
            const ThemesFile::DetailRow &row = details[i];
            Member m;
            m.name = row.memberName.trimmed();
            m.valueText = row.memberValue.trimmed();
            // A row with picture text is a picture and its value is not tested. Without one, the
            // value must be a whole number or empty; the empty value passes here and is left to
            // check() to report.
            if (!row.imageBase64.empty()) {
                if (!ThemesFile::decodeBase64(row.imageBase64, &m.image)) {
                    *error = QStringLiteral("%1, member %2: the picture is not base64").arg(quoted(t.name), m.name);
                    return false;
                }
            } else if (!m.valueText.isEmpty() && !m.number(nullptr)) {
                *error = QStringLiteral("%1, member %2: the value \"%3\" is not a whole number")
                             .arg(quoted(t.name), m.name, m.valueText.left(40));
                return false;
            }
            t.members.append(m);
        }
        out.themes.append(t);
    }
    // Rows whose id belongs to no header are not kept, only counted. check() warns of them, and
    // addMadeTheme() refuses such a set because writing it again would lose them.
    for (const ThemesFile::DetailRow &row : details)
        if (!headerIds.contains(row.themeId))
            ++out.unmatchedRows;
    *set = std::move(out);
    return true;
}

bool readThemesFile(const QString &path, ThemeSet *set, QString *error)
{
    ThemesFile file;
    if (!file.read(path, error))
        return false;
    return fromThemesFile(file, set, error);
}

bool parseThemesXml(const QByteArray &bytes, ThemeSet *set, QString *error)
{
    ThemesFile file;
    if (!file.readBytes(bytes, error))
        return false;
    return fromThemesFile(file, set, error);
}

namespace {

// A name as it shows in a message: control characters written out, long names shortened.
QString shown(const QString &s)
{
    QString out;
    // Cuts before escaping, so the result can be longer than 60 characters. A line break shows as
    // \x0a, and a name of more than 60 characters ends in three dots inside the quotes.
    for (const QChar ch : s.left(60)) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    return quoted(out + (s.size() > 60 ? QStringLiteral("...") : QString()));
}

// Why a name would not come back from the file as it is; empty when it would.
QString nameProblem(const QString &name)
{
    if (hasControlCharacters(name))
        return QStringLiteral("holds a control character");
    // Walks the UTF-16 units, since one character outside the basic plane takes two of them.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name.at(i);
        // XML carries neither U+FFFE and U+FFFF nor a surrogate without its other half.
        if (ch.unicode() >= 0xFFFE)
            return QStringLiteral("holds the character U+%1, which XML cannot carry")
                .arg(QString::number(ch.unicode(), 16).toUpper());
        // A high half followed by its low half is one valid character: the extra step here and the
        // loop's own pass over both. It has to come before the next test, which would refuse
        // either half by itself.
        if (ch.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (ch.isSurrogate())
            return QStringLiteral("holds half a surrogate pair, which XML cannot carry");
    }
    // fromThemesFile() trims names, so " Sea" would come back as "Sea" and no longer equal what
    // was written.
    if (name != name.trimmed())
        return QStringLiteral("begins or ends with white space, which the reader drops");
    return QString();
}

} // namespace

// Looks for what would make the written file be refused or read back differently, and stops at the
// first problem. It works on the set alone, so writeThemesFile() can refuse before it touches the
// disk.
bool canWriteThemesFile(const ThemeSet &set, QString *error)
{
    if (set.themes.isEmpty()) {
        *error = QStringLiteral("no themes: a themes file without the table ThemesHeader is refused");
        return false;
    }
    if (set.themes.size() > ThemesFile::kMaxThemes) {
        *error = QStringLiteral("%1 themes, over the limit of %2 a themes file may hold")
                     .arg(set.themes.size()).arg(ThemesFile::kMaxThemes);
        return false;
    }
    // Counts the rows of all themes together, repeated names included, because the limit and the
    // ban on an empty table apply to the file and not to one theme.
    qsizetype rows = 0;
    for (int i = 0; i < set.themes.size(); ++i) {
        const Theme &t = set.themes[i];
        const QString label = QStringLiteral("theme %1 %2").arg(i + 1).arg(shown(t.name));
        if (const QString why = nameProblem(t.name); !why.isEmpty()) {
            *error = QStringLiteral("%1: the theme name %2").arg(label, why);
            return false;
        }
        for (const Member &m : t.members) {
            if (const QString why = nameProblem(m.name); !why.isEmpty()) {
                *error = QStringLiteral("%1, member %2: the member name %3").arg(label, shown(m.name), why);
                return false;
            }
            // themesXml() writes 0 for both of these cases, so their value text does not reach the
            // file and needs no test.
            if (m.isPicture() || m.valueText.isEmpty())
                continue;
            qint64 v = 0;
            // number() reads 64 bits, but the file's values must fit a 32-bit int: 2147483648
            // parses and is still refused.
            if (!m.number(&v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                *error = QStringLiteral("%1, member %2: the value %3 is not a whole number from %4 to %5")
                             .arg(label, shown(m.name), shown(m.valueText))
                             .arg(std::numeric_limits<int>::min()).arg(std::numeric_limits<int>::max());
                return false;
            }
        }
        rows += t.members.size();
    }
    // A single theme without members is fine as long as another one has some. Reading themes[0]
    // needs no guard, since a set without themes was turned away at the top.
    if (rows == 0) {
        *error = QStringLiteral("theme 1 %1: no theme has a member; a themes file without the table ThemesDetails is refused")
                     .arg(shown(set.themes[0].name));
        return false;
    }
    if (rows > ThemesFile::kMaxDetailRows) {
        *error = QStringLiteral("%1 members, over the limit of %2 rows a themes file may hold")
                     .arg(rows).arg(ThemesFile::kMaxDetailRows);
        return false;
    }
    return true;
}

// Only builds the text; the caller must have run canWriteThemesFile(), because nothing is tested
// here. Themes get the ids 1, 2, 3 by their position, whatever id they carried when they were
// read.
QByteArray themesXml(const ThemeSet &set)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("ThemesData"));
    for (int i = 0; i < set.themes.size(); ++i) {
        w.writeStartElement(QStringLiteral("ThemesHeader"));
        w.writeTextElement(QStringLiteral("ThemeID"), QString::number(i + 1));
        w.writeTextElement(QStringLiteral("ThemeName"), set.themes[i].name);
        w.writeEndElement();
    }
    // The second pass must number the themes as the first one did, since the id is the only link
    // between a member row and its header.
    for (int i = 0; i < set.themes.size(); ++i) {
        for (const Member &m : set.themes[i].members) {
            w.writeStartElement(QStringLiteral("ThemesDetails"));
            w.writeTextElement(QStringLiteral("ThemeID"), QString::number(i + 1));
            w.writeTextElement(QStringLiteral("MemberName"), m.name);
            // A picture carries the value 0, and so does a number whose text is empty. The reader
            // tells the two kinds apart by MemberImage alone, which stays empty for a number.
            w.writeTextElement(QStringLiteral("MemberValue"),
                               m.isPicture() || m.valueText.isEmpty() ? QStringLiteral("0") : m.valueText);
            w.writeTextElement(QStringLiteral("MemberImage"), QString::fromLatin1(m.image.toBase64()));
            w.writeEndElement();
        }
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Tests come first and the target file is replaced last, so an existing file survives a refusal.
// The folder is made before the size is known and may therefore exist even when false comes back.
bool writeThemesFile(const ThemeSet &set, const QString &path, QString *error)
{
    if (!canWriteThemesFile(set, error))
        return false;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("cannot make the folder %1").arg(info.absolutePath());
        return false;
    }
    // The size limit can only be tested on the finished text, as base64 makes the pictures about a
    // third larger than their bytes.
    const QByteArray xml = themesXml(set);
    if (xml.size() > ThemesFile::kMaxFileSize) {
        *error = QStringLiteral("the themes file would be %1 bytes, over the limit of %2")
                     .arg(xml.size()).arg(ThemesFile::kMaxFileSize);
        return false;
    }
    return writeFile(info.absoluteFilePath(), xml, error);
}

// ---- theme folders --------------------------------------------------------------------------

bool parseValues(const QByteArray &text, QString *themeName, QVector<Member> *members, QStringList *lineErrors)
{
    // Six hex digits exactly; the short form #RGB does not match and ends as an error, because it
    // is no whole number either.
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{6})$"));
    themeName->clear();
    members->clear();
    bool sawName = false;
    QSet<QString> seen;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        // Trimming also removes the carriage return that Windows line ends leave after the split.
        // A line that begins with # is a comment; a colour is not mistaken for one because it
        // stands behind the equals sign.
        const QString line = QString::fromUtf8(lines[n]).trimmed();
        auto fail = [&](const QString &what) { lineErrors->append(QStringLiteral("line %1: %2").arg(n + 1).arg(what)); };
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Splits at the first equals sign, so a theme name may hold more of them: "Name = A = B"
        // names the theme "A = B".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            fail(QStringLiteral("expected \"NAME = value\""));
            continue;
        }
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // Compared with its case, unlike member names: a line "NAME = 5" goes on as an ordinary
        // member.
        if (key == QLatin1String("Name")) {
            if (sawName)
                fail(QStringLiteral("a second Name line"));
            else if (value.isEmpty())
                fail(QStringLiteral("the theme name is empty"));
            // Set for an empty name too, so that one mistake is not reported a second time as a
            // missing Name line.
            sawName = true;
            *themeName = value;
            continue;
        }
        if (!ThemesManager::isIdentifier(key)) {
            fail(QStringLiteral("%1 is not an identifier (letters, digits, underscores)").arg(quoted(key.left(60))));
            continue;
        }
        // In a themes file the later row counts, but here a repeated name is an error, also when
        // only the case differs.
        if (seen.contains(key.toUpper())) {
            fail(QStringLiteral("%1 is given twice").arg(key));
            continue;
        }
        seen.insert(key.toUpper());
        qint64 number = 0;
        // Colours are turned into the number the themes file uses: "#0A141E" becomes 1971210.
        // Which notation a line uses does not depend on the member's kind.
        const QRegularExpressionMatch m = hex.match(value);
        if (m.hasMatch()) {
            const QColor c(QLatin1Char('#') + m.captured(1));
            number = valueFromColour(c);
        } else {
            bool ok = false;
            number = value.toLongLong(&ok);
            if (!ok) {
                fail(QStringLiteral("%1: \"%2\" is neither a whole number nor #RRGGBB").arg(key, value.left(40)));
                continue;
            }
        }
        // Stores the parsed number as fresh text, so "007" is kept as "7" and both notations of a
        // colour end up alike.
        members->append({key, QString::number(number), {}});
    }
    if (!sawName)
        lineErrors->append(QStringLiteral("no \"Name = <theme name>\" line"));
    // Parsing goes on after a bad line, so the list names them all. Errors are appended without
    // clearing the list first; the caller has to pass an empty one or the result is false.
    return lineErrors->isEmpty();
}

QByteArray valuesText(const Theme &theme)
{
    QByteArray out = "Name = " + theme.name.toUtf8() + '\n';
    // Repeated rows are folded into the one that counts, because parseValues() refuses a name
    // given twice. Pictures are left out, as writeThemeFolders() stores them as files of their
    // own.
    for (const Member &m : effectiveMembers(theme)) {
        if (m.isPicture())
            continue;
        // Stays 0 when the member has no readable number, the value themesXml() writes for an
        // empty text as well.
        qint64 v = 0;
        m.number(&v);
        QString text = QString::number(v);
        // Only a value that fits three bytes is written as a colour: 1971210 becomes #0A141E,
        // while 16777216 stays a plain number, since the hex form would lose its higher bits and
        // read back as 0.
        if (memberKind(m.name) == MemberKind::Colour && v >= 0 && v <= 0xFFFFFF)
            text = hexColour(colourFromValue(v));
        out += m.name.toUtf8() + " = " + text.toUtf8() + '\n';
    }
    return out;
}

bool readThemeFolders(const QString &folder, ThemeSet *set, QString *error)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        *error = QStringLiteral("%1 is not a folder").arg(folder);
        return false;
    }
    // The map sorts by number. Sorted as text, a folder beginning with 10 would come before one
    // beginning with 2 and the themes would change places.
    QMap<int, QString> byNumber;
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Folders without a number in front are passed over without an error, so other material
        // may lie beside the themes.
        const QRegularExpressionMatch m = themeFolderPattern().match(entry.fileName());
        if (!m.hasMatch())
            continue;
        // Leading zeros vanish here, so "1-Sea" and "01-Sky" claim the same number and are refused
        // together.
        const int n = m.captured(1).toInt();
        if (byNumber.contains(n)) {
            *error = QStringLiteral("two theme folders carry the number %1: %2 and %3")
                         .arg(n).arg(byNumber.value(n), entry.fileName());
            return false;
        }
        byNumber.insert(n, entry.fileName());
    }
    if (byNumber.isEmpty()) {
        *error = QStringLiteral("%1 holds no theme folders (named \"<n>-<Name>\")").arg(folder);
        return false;
    }
    // The number is the theme's place in the set, so a gap would move the later themes. With
    // folders 1, 2 and 4 the third step finds 4 where 3 is expected; a folder numbered 0 fails at
    // the first step.
    int expected = 1;
    for (auto it = byNumber.constBegin(); it != byNumber.constEnd(); ++it, ++expected) {
        if (it.key() != expected) {
            *error = QStringLiteral("theme folders must be numbered from 1 without gaps: %1 found where %2 belongs")
                         .arg(it.value()).arg(expected);
            return false;
        }
    }

    ThemeSet out;
    for (auto it = byNumber.constBegin(); it != byNumber.constEnd(); ++it) {
        const QDir themeDir(dir.filePath(it.value()));
        const QString where = QDir::cleanPath(themeDir.path());
        Theme t;
        t.id = QString::number(it.key());
        QFile values(themeDir.filePath(kValuesFile));
        if (!values.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: cannot read %2").arg(where, kValuesFile);
            return false;
        }
        QStringList lineErrors;
        QVector<Member> numbers;
        // The return value is not needed, since the error list, new for each theme, says the same
        // and also supplies the text.
        parseValues(values.readAll(), &t.name, &numbers, &lineErrors);
        if (!lineErrors.isEmpty()) {
            *error = QStringLiteral("%1/%2: %3").arg(where, kValuesFile, lineErrors.join(QStringLiteral("; ")));
            return false;
        }
        if (hasControlCharacters(t.name)) {
            *error = QStringLiteral("%1: the theme name holds control characters").arg(where);
            return false;
        }
        // Guards against a member given both as a number and as a picture, or as two pictures such
        // as X.png and x.bmp, where the order of the files would otherwise decide which one
        // counts.
        QHash<QString, QString> taken; // upper-case member -> where it comes from
        for (const Member &m : numbers)
            taken.insert(m.name.toUpper(), kValuesFile);
        t.members = numbers;
        for (const QFileInfo &file : themeDir.entryInfoList(QDir::Files, QDir::Name)) {
            // Files of other kinds, values.txt among them, are passed over here. The suffix is
            // compared in lower case, so .PNG works too.
            const QString suffix = file.suffix().toLower();
            if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp"))
                continue;
            // Only the last suffix is cut off; what stands before it must be a member name as a
            // whole.
            const QString member = file.completeBaseName();
            if (!isMemberName(member)) {
                *error = QStringLiteral("%1: %2 is not named by a member (letters, digits, underscores)")
                             .arg(where, file.fileName());
                return false;
            }
            if (taken.contains(member.toUpper())) {
                *error = QStringLiteral("%1: %2 is given twice (%3 and %4)")
                             .arg(where, member, taken.value(member.toUpper()), file.fileName());
                return false;
            }
            QFile f(file.filePath());
            if (!f.open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("%1: cannot read %2").arg(where, file.fileName());
                return false;
            }
            // The value 0 is what themesXml() writes beside a picture, so a set read from folders
            // and one read from a file agree.
            Member m{member, QStringLiteral("0"), f.readAll()};
            // An empty MemberImage is read back from a themes file as a number, so a picture
            // without bytes could not keep its kind.
            if (m.image.isEmpty()) {
                *error = QStringLiteral("%1: %2 is empty").arg(where, file.fileName());
                return false;
            }
            taken.insert(member.toUpper(), file.fileName());
            t.members.append(m);
        }
        // Numbers came first and pictures by file name; sorting puts them in the order of the key
        // tables, so the result no longer depends on how the folder was listed.
        sortMembers(&t.members);
        out.themes.append(t);
    }
    *set = std::move(out);
    return true;
}

// Tells whether a folder holds nothing but what a theme folder consists of: values.txt and PNG or
// BMP files, as plain files. Anything else, a subfolder or a link included, makes it false, so
// that replacing themes does not delete foreign files.
static bool removableThemeFolder(const QDir &d, QString *why)
{
    // Hidden and system entries are asked for as well, because removeRecursively() would delete
    // them along with the rest.
    for (const QFileInfo &e : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString suffix = e.suffix().toLower();
        const bool ours = e.isFile() && !e.isSymLink()
            && (e.fileName() == kValuesFile || suffix == QLatin1String("png") || suffix == QLatin1String("bmp"));
        if (!ours) {
            *why = QStringLiteral("%1 holds %2, which is not a theme file").arg(d.path(), e.fileName());
            return false;
        }
    }
    return true;
}

bool writeThemeFolders(const ThemeSet &set, const QString &folder, FolderMode mode, QString *error)
{
    QDir dir(folder);
    if (dir.exists()) {
        // A folder with only hidden entries counts as not empty too.
        const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        if (mode == FolderMode::NewOnly && !entries.isEmpty()) {
            *error = QStringLiteral("%1 is not empty; give a new or empty folder").arg(folder);
            return false;
        }
        // Old folders are collected and tested first and removed in a second loop, so one foreign
        // file stops the work before anything has been deleted.
        QList<QDir> old;
        for (const QFileInfo &e : entries) {
            // Entries that do not look like a theme folder stay where they are, and so do links,
            // whose target lies elsewhere.
            if (!e.isDir() || e.isSymLink() || !themeFolderPattern().match(e.fileName()).hasMatch())
                continue;
            QDir d(e.filePath());
            if (!removableThemeFolder(d, error))
                return false;
            old.append(d);
        }
        for (QDir &d : old) {
            if (!d.removeRecursively()) {
                *error = QStringLiteral("cannot remove the old theme folder %1").arg(d.path());
                return false;
            }
        }
    } else if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }

    for (int i = 0; i < set.themes.size(); ++i) {
        const Theme &t = set.themes[i];
        // parseValues() refuses an empty name, and a line break would end the Name line early, so
        // the folder could not be read back.
        if (hasControlCharacters(t.name) || t.name.isEmpty()) {
            *error = QStringLiteral("%1: the theme name is empty or holds control characters; values.txt cannot hold it")
                         .arg(themeLabel(i, t));
            return false;
        }
        // The number in front keeps the order of the themes and makes the folder name unique even
        // where two names become the same once they are made fit for a path.
        const QString name = QStringLiteral("%1-%2").arg(i + 1).arg(ThemesManager::pathSafeName(t.name));
        if (!dir.mkpath(name)) {
            *error = QStringLiteral("cannot make the folder %1").arg(dir.filePath(name));
            return false;
        }
        const QDir themeDir(dir.filePath(name));
        for (const Member &m : effectiveMembers(t)) {
            if (!m.isPicture())
                continue;
            if (!isMemberName(m.name)) {
                *error = QStringLiteral("%1: the picture member %2 is not an identifier and cannot name a file")
                             .arg(themeLabel(i, t), quoted(m.name.left(60)));
                return false;
            }
            // The suffix follows the bytes: a BMP gets .bmp, everything else .png. The bytes are
            // written unchanged, so reading them back gives the same picture data.
            const QString file = m.name + (isBmp(m.image) ? QLatin1String(".bmp") : QLatin1String(".png"));
            if (!writeFile(themeDir.filePath(file), m.image, error))
                return false;
        }
        // values.txt accepts only identifiers as names, so a number with another name is refused
        // before the file is written.
        for (const Member &m : effectiveMembers(t)) {
            if (!m.isPicture() && !ThemesManager::isIdentifier(m.name)) {
                *error = QStringLiteral("%1: the member %2 is not an identifier")
                             .arg(themeLabel(i, t), quoted(m.name.left(60)));
                return false;
            }
        }
        if (!writeFile(themeDir.filePath(kValuesFile), valuesText(t), error))
            return false;
    }
    return true;
}

// Themes are paired by position and not by name, and members by name without regard to case. An
// empty list means that no difference was found.
QStringList compareThemeSets(const ThemeSet &a, const ThemeSet &b)
{
    QStringList diffs;
    if (a.themes.size() != b.themes.size())
        diffs << QStringLiteral("%1 themes against %2").arg(a.themes.size()).arg(b.themes.size());
    // Themes beyond the shorter set are covered by the message about the counts and are not listed
    // one by one.
    const int n = int(qMin(a.themes.size(), b.themes.size()));
    for (int i = 0; i < n; ++i) {
        const Theme &ta = a.themes[i];
        const Theme &tb = b.themes[i];
        const QString label = themeLabel(i, ta);
        if (ta.name != tb.name)
            diffs << QStringLiteral("%1: named %2 on the other side").arg(label, quoted(tb.name));
        const QVector<Member> ma = effectiveMembers(ta), mb = effectiveMembers(tb);
        // Holds pointers into mb, so mb must stay unchanged as long as this table is in use.
        QHash<QString, const Member *> other;
        for (const Member &m : mb)
            other.insert(m.name.toUpper(), &m);
        // Remembers the names met on the first side; the last loop needs them to find members that
        // only the second side has.
        QSet<QString> seen;
        for (const Member &m : ma) {
            const QString key = m.name.toUpper();
            seen.insert(key);
            const Member *o = other.value(key);
            if (!o) {
                diffs << QStringLiteral("%1: %2 only on the first side").arg(label, m.name);
                continue;
            }
            if (m.isPicture() != o->isPicture()) {
                diffs << QStringLiteral("%1: %2 is a picture on one side only").arg(label, m.name);
                continue;
            }
            if (!m.isPicture()) {
                // A text that is no number leaves 0, so an empty value equals a written 0. A set
                // thus compares equal after themesXml() has filled its empty values.
                qint64 va = 0, vb = 0;
                m.number(&va);
                o->number(&vb);
                if (va != vb)
                    diffs << QStringLiteral("%1: %2 is %3 against %4").arg(label, m.name).arg(va).arg(vb);
                continue;
            }
            // Equal bytes settle it without decoding. Different bytes may still hold the same
            // drawing, for example when compressed differently, so those are compared pixel by
            // pixel.
            if (m.image == o->image)
                continue;
            // One common format, so that a picture stored with a palette and the same picture in
            // full colour do not differ by their storage alone.
            const QImage ia = QImage::fromData(m.image).convertToFormat(QImage::Format_ARGB32);
            const QImage ib = QImage::fromData(o->image).convertToFormat(QImage::Format_ARGB32);
            if (ia.isNull() || ib.isNull()) {
                diffs << QStringLiteral("%1: %2 differs and does not decode on both sides").arg(label, m.name);
            } else if (ia.size() != ib.size()) {
                diffs << QStringLiteral("%1: %2 is %3x%4 against %5x%6")
                             .arg(label, m.name).arg(ia.width()).arg(ia.height()).arg(ib.width()).arg(ib.height());
            } else if (ia != ib) {
                // Anti-aliased edges may come out a level or two apart on another CPU's drawing
                // path; only a visible difference counts.
                auto apart = [](QRgb p, QRgb q) {
                    // The largest difference in a single channel: red 10 against 12 gives 2 and is
                    // let through, 10 against 13 gives 3 and is counted. Alpha is judged like the
                    // colours.
                    return qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))),
                                qMax(qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))));
                };
                int count = 0;
                for (int y = 0; y < ia.height(); ++y)
                    for (int x = 0; x < ia.width(); ++x)
                        count += apart(ia.pixel(x, y), ib.pixel(x, y)) > 2;
                if (count)
                    diffs << QStringLiteral("%1: %2 differs in %3 pixels").arg(label, m.name).arg(count);
            }
        }
        for (const Member &m : mb)
            if (!seen.contains(m.name.toUpper()))
                diffs << QStringLiteral("%1: %2 only on the second side").arg(label, m.name);
    }
    return diffs;
}

// ---- checks ---------------------------------------------------------------------------------

const QVector<ContrastPair> &contrastPairs()
{
    // check() walks this list for each theme and takes a background's mean colour when it is a
    // picture. A new text drawn on a theme's background needs a line here, or its legibility goes
    // unmeasured.
    static const QVector<ContrastPair> pairs = {
        {"TITLE_FONTCOLOR", "TITLE_BACKGROUND"},
        {"TOOLTITLE_FONTCOLOR", "TOOLTITLE_BACKGROUND"},
        {"PANELBUTTON_SELECTED_FONTCOLOR", "PANELBUTTON_NOTFOCUSEDSELECTED"},
        {"PANELBUTTON_SELECTED_FONTCOLOR", "PANELBUTTON_FOCUSEDSELECTED"},
        // An idle, unselected pane button is transparent: its caption lies on the panel.
        {"PANELBUTTON_NOTSELECTED_FONTCOLOR", "PANEL_BACKGROUND"},
        {"PANELBUTTON_NOTSELECTED_FONTCOLOR", "PANELBUTTON_FOCUSEDNOTSELECTED"},
        {"PANELVERTICAL_FONTCOLOR", "PANELVERTICAL_NOTFOCUSED_BACKCOLOR"},
        {"PANELVERTICAL_FONTCOLOR", "PANELVERTICAL_FOCUSED_BACKCOLOR"},
        {"EXPLORERBAR_NORMALGROUPNOTHIGHLIGHT_FORECOLOR", "EXPLORERBAR_NORMALGROUPCOLLAPSENOTHIGHLIGHT"},
        {"EXPLORERBAR_NORMALGROUPNOTHIGHLIGHT_FORECOLOR", "EXPLORERBAR_NORMALGROUPEXPANDNOTHIGHLIGHT"},
        {"EXPLORERBAR_NORMALGROUPHIGHLIGHT_FORECOLOR", "EXPLORERBAR_NORMALGROUPCOLLAPSEHIGHLIGHT"},
        {"EXPLORERBAR_NORMALGROUPHIGHLIGHT_FORECOLOR", "EXPLORERBAR_NORMALGROUPEXPANDHIGHLIGHT"},
        {"EXPLORERBAR_SPECIALGROUPNOTHIGHLIGHT_FORECOLOR", "EXPLORERBAR_SPECIALGROUPCOLLAPSENOTHIGHLIGHT"},
        {"EXPLORERBAR_SPECIALGROUPNOTHIGHLIGHT_FORECOLOR", "EXPLORERBAR_SPECIALGROUPEXPANDNOTHIGHLIGHT"},
        {"EXPLORERBAR_SPECIALGROUPHIGHLIGHT_FORECOLOR", "EXPLORERBAR_SPECIALGROUPCOLLAPSEHIGHLIGHT"},
        {"EXPLORERBAR_SPECIALGROUPHIGHLIGHT_FORECOLOR", "EXPLORERBAR_SPECIALGROUPEXPANDHIGHLIGHT"},
        // Backgrounds under the application's own controls, which take the palette's window text.
        {"", "FORM_BACKGROUND"},
        {"", "EXPLORERBAR_NORMALGROUPBACKGROUND"},
        {"", "EXPLORERBAR_SPECIALGROUPBACKGROUND"},
        // The stack entries' captions, given or worked out, are measured on each look of the
        // entry in check() itself.
    };
    return pairs;
}

const QVector<PictureUse> &pictureUses()
{
    using P = Placement;
    // A size of 0 leaves that side free, so check() does not test it. The backdrop is what a
    // picture with see-through parts lies on; without one check() takes a mid grey and the sheet a
    // checkerboard. Backdrop names are looked up with their case, so they must be written as in
    // the key table.
    static const QVector<PictureUse> uses = {
        {"FORM_BACKGROUND", P::Stretched, 0, 0, nullptr},
        {"TITLE_BACKGROUND", P::Stretched, 0, 28, nullptr},
        {"TOOLTITLE_BACKGROUND", P::Stretched, 0, 24, nullptr},
        {"SIGNS_MINUS", P::Natural, 9, 9, "TOOLTITLE_BACKGROUND"},
        {"SIGNS_PLUS", P::Natural, 9, 9, "TOOLTITLE_BACKGROUND"},
        {"ZOOMNAVBAR_BAR", P::Stretched, 0, 48, nullptr},
        {"ZOOMNAVBAR_STACKBUTTON", P::Stretched, 160, 32, "FORM_BACKGROUND"},
        {"ZOOMNAVBAR_SEPARATOR", P::Natural, 8, 40, "ZOOMNAVBAR_BAR"},
        {"ZOOMNAVBAR_REFLECTEDSEPARATOR", P::Natural, 8, 40, "FORM_BACKGROUND"},
        {"EXPLORERBAR_BACKGROUND", P::Stretched, 0, 0, nullptr},
        {"EXPLORERBAR_NORMALGROUPBACKGROUND", P::Stretched, 0, 0, nullptr},
        {"EXPLORERBAR_NORMALGROUPCOLLAPSEHIGHLIGHT", P::Stretched, 0, 37, "EXPLORERBAR_BACKGROUND"},
        {"EXPLORERBAR_NORMALGROUPCOLLAPSENOTHIGHLIGHT", P::Stretched, 0, 37, "EXPLORERBAR_BACKGROUND"},
        {"EXPLORERBAR_NORMALGROUPEXPANDHIGHLIGHT", P::Stretched, 0, 37, "EXPLORERBAR_BACKGROUND"},
        {"EXPLORERBAR_NORMALGROUPEXPANDNOTHIGHLIGHT", P::Stretched, 0, 37, "EXPLORERBAR_BACKGROUND"},
        {"EXPLORERBAR_SPECIALGROUPBACKGROUND", P::Stretched, 0, 0, nullptr},
        {"EXPLORERBAR_SPECIALGROUPCOLLAPSEHIGHLIGHT", P::Stretched, 0, 37, "EXPLORERBAR_BACKGROUND"},
        {"EXPLORERBAR_SPECIALGROUPCOLLAPSENOTHIGHLIGHT", P::Stretched, 0, 37, "EXPLORERBAR_BACKGROUND"},
        {"EXPLORERBAR_SPECIALGROUPEXPANDHIGHLIGHT", P::Stretched, 0, 37, "EXPLORERBAR_BACKGROUND"},
        {"EXPLORERBAR_SPECIALGROUPEXPANDNOTHIGHLIGHT", P::Stretched, 0, 37, "EXPLORERBAR_BACKGROUND"},
        {"PANEL_BACKGROUND", P::Tiled, 0, 32, nullptr},
        {"PANELBUTTON_FOCUSEDSELECTED", P::Tiled, 0, 32, nullptr},
        {"PANELBUTTON_FOCUSEDNOTSELECTED", P::Tiled, 0, 32, nullptr},
        {"PANELBUTTON_NOTFOCUSEDSELECTED", P::Tiled, 0, 32, nullptr},
        {"OVERFLOWPANEL_BACKGROUND", P::Tiled, 0, 32, nullptr},
        {"OVERFLOWPANEL_MENUBUTTON", P::Natural, 16, 16, "OVERFLOWPANEL_BACKGROUND"},
        {"OVERFLOWPANELBUTTON_FOCUSEDSELECTED", P::Tiled, 0, 32, nullptr},
        {"OVERFLOWPANELBUTTON_FOCUSEDNOTSELECTED", P::Tiled, 0, 32, nullptr},
        {"OVERFLOWPANELBUTTON_NOTFOCUSEDSELECTED", P::Tiled, 0, 32, nullptr},
        {"SPLITTER_BACKGROUND", P::Stretched, 0, 7, nullptr},
        {"SPLITTER_GRIPPER", P::Natural, 36, 5, "SPLITTER_BACKGROUND"},
        {"SHRINKBUTTON_FOCUSEDSHRUNK", P::Natural, 22, 22, "TITLE_BACKGROUND"},
        {"SHRINKBUTTON_FOCUSEDNOTSHRUNK", P::Natural, 22, 22, "TITLE_BACKGROUND"},
        {"SHRINKBUTTON_NOTFOCUSEDSHRUNK", P::Natural, 22, 22, "TITLE_BACKGROUND"},
        {"SHRINKBUTTON_NOTFOCUSEDNOTSHRUNK", P::Natural, 22, 22, "TITLE_BACKGROUND"},
    };
    return uses;
}

// Null means that the table does not know the member, and callers have to expect that. The entry
// belongs to the static table and stays valid while the program runs.
const PictureUse *pictureUse(const QString &member)
{
    for (const PictureUse &u : pictureUses())
        if (member.compare(QLatin1String(u.member), Qt::CaseInsensitive) == 0)
            return &u;
    return nullptr;
}

// The library works these out for the widgets' palette; the check measures with the same code.
double relativeLuminance(const QColor &c) { return ThemePalette::relativeLuminance(c); }

double contrastRatio(const QColor &a, const QColor &b) { return ThemePalette::contrastRatio(a, b); }

QColor meanColour(const QImage &image) { return ThemePalette::meanColour(image); }

// ---- colour differences ---------------------------------------------------------------------

namespace {

struct Lab {
    double L, a, b;
};

// sRGB to CIE L*a*b* (D65 white).
Lab toLab(QRgb rgb)
{
    // Undoes the sRGB transfer curve, since the weights below hold only for linear light. Very
    // dark values up to 0.04045, which is level 10 of 255, lie on the straight part of the curve.
    auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = linear(qRed(rgb)), g = linear(qGreen(rgb)), b = linear(qBlue(rgb));
    // The divisors are the white point, so white comes out with x, y and z near 1 and thus with L
    // 100 and a and b near 0. Without them a neutral grey would seem tinted.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The cube root is replaced by a straight line near black, where it would be too steep. Both
    // pieces give 6/29 at 216/24389, so there is no jump; for 0 the line gives 16/116, which makes
    // the L of black 0.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double deltaE76(const Lab &p, const Lab &q)
{
    // The plain distance between two points: black to white gives about 100.
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// The picture as it shows over a plain backdrop colour, opaque.
QImage over(const QImage &image, const QColor &backdrop)
{
    // The target has no alpha channel, so see-through parts take the backdrop's colour. Two pixels
    // that are both fully transparent become equal, whatever colour they hide.
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(backdrop);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

} // namespace

// The difference of every pixel; empty when the sizes differ.
std::vector<double> pixelDeltaE(const QImage &a, const QImage &b, const QColor &backdrop)
{
    std::vector<double> out;
    // The empty result is the sign for "not comparable", which the functions below turn into -1. A
    // null second picture is caught by the size test.
    if (a.isNull() || a.size() != b.size())
        return out;
    const QImage pa = over(a, backdrop), pb = over(b, backdrop);
    out.reserve(size_t(pa.width()) * size_t(pa.height()));
    for (int y = 0; y < pa.height(); ++y) {
        // Reading the rows as QRgb is valid because over() returns Format_RGB32, which stores 32
        // bits for a pixel.
        const QRgb *la = reinterpret_cast<const QRgb *>(pa.constScanLine(y));
        const QRgb *lb = reinterpret_cast<const QRgb *>(pb.constScanLine(y));
        // Equal pixels, often the larger part of a picture, skip the costly conversion to Lab.
        for (int x = 0; x < pa.width(); ++x)
            out.push_back(la[x] == lb[x] ? 0.0 : deltaE76(toLab(la[x]), toLab(lb[x])));
    }
    return out;
}

double meanDeltaE(const QImage &a, const QImage &b, const QColor &backdrop)
{
    const std::vector<double> d = pixelDeltaE(a, b, backdrop);
    // A distance cannot be negative, so -1 can only mean that the pictures could not be compared.
    // Callers have to test for it before they use the figure.
    if (d.empty())
        return -1;
    return std::accumulate(d.begin(), d.end(), 0.0) / double(d.size());
}

// The mean over the most changed tenth. A small mark that changes is not thinned out by the quiet
// area around it: with 10 of 100 pixels differing by 30 and the rest equal, meanDeltaE() gives 3
// and this gives 30.
double salientDeltaE(const QImage &a, const QImage &b, const QColor &backdrop)
{
    std::vector<double> d = pixelDeltaE(a, b, backdrop);
    if (d.empty())
        return -1;
    // Rounds down but keeps at least one pixel: 484 pixels give 48, and a picture of 5 pixels
    // gives 1 instead of a division by zero.
    const size_t n = qMax<size_t>(1, d.size() / 10);
    // Brings the n largest values to the front in no particular order, which is enough for their
    // mean and cheaper than sorting the whole list.
    std::nth_element(d.begin(), d.begin() + (n - 1), d.end(), std::greater<double>());
    return std::accumulate(d.begin(), d.begin() + n, 0.0) / double(n);
}

double doubleSizeDifference(const QImage &plain, const QImage &large, const QColor &backdrop)
{
    // Twice the size on both sides exactly, or -1.
    if (plain.isNull() || large.size() != plain.size() * 2)
        return -1;
    // Scaling mixes neighbouring pixels. With premultiplied colours a transparent pixel adds
    // nothing to the mix; otherwise its hidden colour would show at the edges and count as a
    // difference.
    const QImage a = plain.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = large.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                         .scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return meanDeltaE(a, b, backdrop);
}

const QVector<StateFamily> &stateFamilies()
{
    // The members name a family's normal, hover and selected looks, with a null pointer where
    // there is no selected look. Pictures and plain colours may both stand here, since check()
    // turns a colour into a small swatch.
    static const QVector<StateFamily> families = {
        {"pane buttons", "PANEL_BACKGROUND", "PANELBUTTON_FOCUSEDNOTSELECTED", "PANELBUTTON_NOTFOCUSEDSELECTED"},
        {"overflow buttons", "OVERFLOWPANEL_BACKGROUND", "OVERFLOWPANELBUTTON_FOCUSEDNOTSELECTED",
         "OVERFLOWPANELBUTTON_NOTFOCUSEDSELECTED"},
        {"shrink button", "SHRINKBUTTON_NOTFOCUSEDNOTSHRUNK", "SHRINKBUTTON_FOCUSEDNOTSHRUNK", nullptr},
        {"shrink button, shrunk", "SHRINKBUTTON_NOTFOCUSEDSHRUNK", "SHRINKBUTTON_FOCUSEDSHRUNK", nullptr},
        {"vertical strip", "PANELVERTICAL_NOTFOCUSED_BACKCOLOR", "PANELVERTICAL_FOCUSED_BACKCOLOR", nullptr},
        {"normal group, expanded", "EXPLORERBAR_NORMALGROUPCOLLAPSENOTHIGHLIGHT",
         "EXPLORERBAR_NORMALGROUPCOLLAPSEHIGHLIGHT", nullptr},
        {"normal group, collapsed", "EXPLORERBAR_NORMALGROUPEXPANDNOTHIGHLIGHT", "EXPLORERBAR_NORMALGROUPEXPANDHIGHLIGHT",
         nullptr},
        {"special group, expanded", "EXPLORERBAR_SPECIALGROUPCOLLAPSENOTHIGHLIGHT",
         "EXPLORERBAR_SPECIALGROUPCOLLAPSEHIGHLIGHT", nullptr},
        {"special group, collapsed", "EXPLORERBAR_SPECIALGROUPEXPANDNOTHIGHLIGHT",
         "EXPLORERBAR_SPECIALGROUPEXPANDHIGHLIGHT", nullptr},
    };
    return families;
}

// Works through a theme in steps that build on each other: names and rows, then the members of the
// key tables, then contrast, double sizes and button states. The later steps use only what the
// table step accepted, and pass over the rest because it has been reported by then. With verbose
// the report also lists the figures that pass; the verdict stays the same.
CheckResult check(const ThemeSet &set, bool verbose)
{
    CheckResult result;
    // Findings go into their own list without indent and into the running report, so callers can
    // use either.
    auto error = [&](const QString &s) {
        result.errors << s;
        result.lines << QStringLiteral("  error: ") + s;
    };
    auto warning = [&](const QString &s) {
        result.warnings << s;
        result.lines << QStringLiteral("  warning: ") + s;
    };

    if (set.themes.isEmpty()) {
        result.errors << QStringLiteral("the file holds no themes");
        result.lines << QStringLiteral("error: the file holds no themes");
        return result;
    }
    if (set.themes.size() < 6)
        warning(QStringLiteral("%1 themes; theme selection addresses themes 1 to 6 and starts with theme 5")
                    .arg(set.themes.size()));
    if (set.unmatchedRows)
        warning(QStringLiteral("%1 detail rows carry a ThemeID of no theme and are ignored").arg(set.unmatchedRows));

    // These map a name or id to the number, from 1, of the latest theme that carried it.
    QHash<QString, int> names, safeNames, ids;
    for (int i = 0; i < set.themes.size(); ++i) {
        const Theme &t = set.themes[i];
        const QString label = themeLabel(i, t);
        result.lines << label + QLatin1Char(':');
        const int errorsBefore = int(result.errors.size());

        if (t.name.isEmpty())
            error(QStringLiteral("%1: the theme name is empty").arg(label));
        // Folded so that names differing only in case count as the same.
        const QString folded = t.name.toCaseFolded();
        // Equal names also give equal file names, so the second test is reached only when the
        // names differ, and one clash is reported once.
        if (names.contains(folded))
            error(QStringLiteral("%1: the name is also that of theme %2; the second is skipped when loading")
                      .arg(label).arg(names.value(folded)));
        else if (safeNames.contains(ThemesManager::pathSafeName(t.name).toCaseFolded()))
            error(QStringLiteral("%1: the name gives the same picture file names as theme %2")
                      .arg(label).arg(safeNames.value(ThemesManager::pathSafeName(t.name).toCaseFolded())));
        // Inserted after a clash as well, replacing the older number: a third theme of the same
        // name is reported against the second.
        names.insert(folded, i + 1);
        safeNames.insert(ThemesManager::pathSafeName(t.name).toCaseFolded(), i + 1);
        if (ids.contains(t.id))
            error(QStringLiteral("%1: ThemeID %2 is also that of theme %3").arg(label, t.id).arg(ids.value(t.id)));
        ids.insert(t.id, i + 1);

        QSet<QString> rows;
        for (const Member &m : t.members) {
            if (!isMemberName(m.name)) {
                error(QStringLiteral("%1: member name %2 is not an identifier (letters, digits, underscores)")
                          .arg(label, quoted(m.name.left(60))));
                // A name of the wrong form gets this one error and is kept out of the tests for
                // repeated and unknown names.
                continue;
            }
            const QString upper = m.name.toUpper();
            if (rows.contains(upper))
                warning(QStringLiteral("%1: %2 is given twice; the later row counts").arg(label, m.name));
            rows.insert(upper);
            const QString base = doubleSizeBase(m.name);
            // A double-size picture makes sense only beside a picture in the tables. Its own name
            // is in no table, so the base name is tested, and the test for unknown members is left
            // to names without a base.
            if (!base.isEmpty() && !(isKnownMember(base) && memberKind(base) == MemberKind::Picture))
                warning(QStringLiteral("%1: %2 is the double size of %3, which is no picture the controls show")
                            .arg(label, m.name, base));
            else if (base.isEmpty() && !isKnownMember(upper))
                warning(QStringLiteral("%1: %2 is not a member the controls look up").arg(label, m.name));
        }

        int pictures = 0;
        // Holds only the pictures that have the right format and could be decoded, under the names
        // of the key table. A name absent from it has its error already, which is why the steps
        // below skip it without a word.
        QHash<QString, QImage> decoded;
        // Goes through the table and not through the theme's rows, since that is the way to notice
        // a member that is absent.
        for (int k = 0; k < themeKeyCount(); ++k) {
            const ThemeKey &key = themeKeys()[k];
            const QString name = QString::fromLatin1(key.member);
            const Member *m = t.member(name);
            if (!m) {
                error(QStringLiteral("%1: %2 (%3) is missing").arg(label, name, QLatin1String(memberKindName(key.kind))));
                continue;
            }
            if (key.kind == MemberKind::Picture) {
                if (!m->isPicture()) {
                    error(QStringLiteral("%1: %2 should be a picture but holds the number %3")
                              .arg(label, name, m->valueText.isEmpty() ? QStringLiteral("(none)") : m->valueText));
                    continue;
                }
                // Tested by the bytes first, because the decoder would also accept picture formats
                // that are not allowed here.
                if (!isPng(m->image) && !isBmp(m->image)) {
                    error(QStringLiteral("%1: %2 is neither a PNG nor a BMP file").arg(label, name));
                    continue;
                }
                QImage img;
                if (!img.loadFromData(m->image)) {
                    error(QStringLiteral("%1: the picture %2 does not decode").arg(label, name));
                    continue;
                }
                ++pictures;
                decoded.insert(name, img);
                if (const PictureUse *use = pictureUse(name)) {
                    // A size of 0 in the table accepts any measure. A wrong size is only a warning
                    // and the picture is used in the steps below.
                    const bool badW = use->width && img.width() != use->width;
                    const bool badH = use->height && img.height() != use->height;
                    if (badW || badH)
                        warning(QStringLiteral("%1: %2 is %3x%4; the controls are laid out for %5x%6")
                                    .arg(label, name).arg(img.width()).arg(img.height())
                                    .arg(use->width ? QString::number(use->width) : QStringLiteral("any"))
                                    .arg(use->height ? QString::number(use->height) : QStringLiteral("any")));
                }
                continue;
            }
            if (m->isPicture()) {
                error(QStringLiteral("%1: %2 should be a %3 but holds a picture")
                          .arg(label, name, QLatin1String(memberKindName(key.kind))));
                continue;
            }
            qint64 v = 0;
            // Reached by a member whose value text is empty, which the reader lets through.
            if (!m->number(&v)) {
                error(QStringLiteral("%1: %2 has no value").arg(label, name));
                continue;
            }
            if (key.kind == MemberKind::Colour && (v < 0 || v > 0xFFFFFF))
                error(QStringLiteral("%1: %2 = %3 is not a colour (0 to 16777215)").arg(label, name).arg(v));
            if (key.kind == MemberKind::Pixels && (v < 0 || v > 32767))
                error(QStringLiteral("%1: %2 = %3 pixels is out of range (0 to 32767)").arg(label, name).arg(v));
        }

        // The palette of the application's widgets: the members the theme gives (optional, colours
        // when given), the others worked out as the library does.
        for (int k = 0; k < optionalThemeKeyCount(); ++k) {
            const QString name = QString::fromLatin1(optionalThemeKeys()[k].member);
            const Member *m = t.member(name);
            // A member that is absent is no error here, because the palette then works the colour
            // out.
            qint64 v = 0;
            if (!m)
                continue;
            if (m->isPicture())
                error(QStringLiteral("%1: %2 should be a colour but holds a picture").arg(label, name));
            else if (!m->number(&v) || v < 0 || v > 0xFFFFFF)
                error(QStringLiteral("%1: %2 = %3 is not a colour (0 to 16777215)").arg(label, name, m->valueText));
        }
        ThemePalette::Source source;
        // Returns nothing for a member that is absent, a picture or out of range, so the palette
        // works that colour out instead of using a wrong one. The function refers to the theme of
        // this round and must not outlive it.
        source.colour = [&t](const QString &member) -> std::optional<QColor> {
            const Member *m = t.member(member);
            qint64 v = 0;
            if (!m || m->isPicture() || !m->number(&v) || v < 0 || v > 0xFFFFFF)
                return std::nullopt;
            return colourFromValue(v);
        };
        // An invalid colour tells the palette that the picture is absent or did not decode. Names
        // are matched with their case here.
        source.pictureMean = [&decoded](const QString &member) {
            return decoded.contains(member) ? meanColour(decoded.value(member)) : QColor();
        };
        const ThemePalette::Colours palette = ThemePalette::colours(source);
        auto paletteText = [&](ThemePalette::Role role) {
            return QStringLiteral("%1 (%2, %3)")
                .arg(ThemePalette::memberName(role), hexColour(palette.colour[role]),
                     palette.given[role] ? QStringLiteral("given") : QStringLiteral("worked out"));
        };

        // Starts far above real contrast ratios, so the first pair measured takes its place. Three
        // separate steps update it, and the summary line shows the lowest of them.
        double lowest = 1e9;
        QString lowestText;
        for (const ContrastPair &pair : contrastPairs()) {
            const QString captionName = QString::fromLatin1(pair.caption);
            const QString backName = QString::fromLatin1(pair.background);
            // Serves pairs that name no caption member; the others replace it below.
            QColor fore = palette.colour[ThemePalette::WindowText];
            if (captionName.startsWith(QLatin1Char('#'))) {
                fore = QColor(captionName);
            } else if (!captionName.isEmpty()) {
                const Member *c = t.member(captionName);
                qint64 v = 0;
                if (!c || c->isPicture() || !c->number(&v))
                    continue; // reported above
                fore = colourFromValue(v);
            }
            QColor back;
            QString backText;
            if (memberKind(backName) == MemberKind::Picture) {
                if (!decoded.contains(backName))
                    continue;
                // One mean colour stands for the whole picture, so a strong gradient is judged by
                // its middle and not by its worst spot.
                back = meanColour(decoded.value(backName));
                if (!back.isValid()) {
                    warning(QStringLiteral("%1: %2 is fully transparent; no contrast to measure").arg(label, backName));
                    continue;
                }
                backText = QStringLiteral("%1 (mean %2)").arg(backName, hexColour(back));
            } else {
                const Member *b = t.member(backName);
                qint64 v = 0;
                if (!b || b->isPicture() || !b->number(&v))
                    continue;
                back = colourFromValue(v);
                backText = QStringLiteral("%1 (%2)").arg(backName, hexColour(back));
            }
            const double ratio = contrastRatio(fore, back);
            const QString foreText = captionName.isEmpty()
                ? paletteText(ThemePalette::WindowText)
                : captionName.startsWith(QLatin1Char('#')) ? QStringLiteral("fixed text (%1)").arg(captionName)
                                                           : QStringLiteral("%1 (%2)").arg(captionName, hexColour(fore));
            const QString text = QStringLiteral("%1 on %2: %3:1").arg(foreText, backText).arg(ratio, 0, 'f', 2);
            // A ratio exactly at the minimum passes. The errors do not depend on verbose, only the
            // lines for passing pairs do.
            if (ratio < kMinimumContrast)
                error(QStringLiteral("%1: contrast too low (below %2:1): %3").arg(label).arg(kMinimumContrast).arg(text));
            else if (verbose)
                result.lines << QStringLiteral("  contrast ") + text;
            if (ratio < lowest) {
                lowest = ratio;
                lowestText = text;
            }
        }
        // The widgets' own texts, paired by the library, are measured on the finished palette, so
        // worked-out colours have to pass the same limit as given ones.
        for (const ThemePalette::TextPair &pair : ThemePalette::textPairs()) {
            const double ratio = contrastRatio(palette.colour[pair.text], palette.colour[pair.background]);
            const QString text = QStringLiteral("%1 on %2: %3:1")
                                     .arg(paletteText(pair.text), paletteText(pair.background))
                                     .arg(ratio, 0, 'f', 2);
            if (ratio < kMinimumContrast)
                error(QStringLiteral("%1: contrast too low (below %2:1): %3").arg(label).arg(kMinimumContrast).arg(text));
            else if (verbose)
                result.lines << QStringLiteral("  contrast ") + text;
            if (ratio < lowest) {
                lowest = ratio;
                lowestText = text;
            }
        }
        // The stack entries: each look's caption on that look of the picture (the tint laid over
        // it), given or worked out as the library does.
        const StackButtonLook::Look stackLook = StackButtonLook::lookOf(source, palette.colour[ThemePalette::Highlight]);
        const QString stackName = QStringLiteral("ZOOMNAVBAR_STACKBUTTON");
        // Stay null when the picture was not decoded; the comparison of states below goes by that.
        QImage stackLooks[StackButtonLook::StateCount];
        if (decoded.contains(stackName)) {
            const char *stateNames[] = {"rest", "hover", "pressed"};
            // Maps a look to the caption member it draws on: rest has its own, while hover and
            // pressed share the second. This list and the names above have to cover StateCount
            // entries.
            const int captionMember[] = {0, 1, 1};
            for (int s = 0; s < StackButtonLook::StateCount; ++s) {
                stackLooks[s] = StackButtonLook::tinted(decoded.value(stackName), stackLook.tint[s], StackButtonLook::State(s));
                const QColor back = meanColour(stackLooks[s]);
                if (!back.isValid())
                    break; // fully transparent: warned about above
                const double ratio = contrastRatio(stackLook.caption[s], back);
                const int member = captionMember[s];
                // "Given" requires that the theme has the member and that this look uses its
                // colour unchanged. The member's number also picks the look to compare with: for
                // pressed that is hover, so a pressed caption that differs from hover's is
                // reported as worked out.
                const bool given = stackLook.given[member] && stackLook.caption[s] == stackLook.caption[member];
                const QString text = QStringLiteral("%1 caption (%2, %3 %4) on %5 %1 (mean %6): %7:1")
                                         .arg(QLatin1String(stateNames[s]), hexColour(stackLook.caption[s]),
                                              given ? QStringLiteral("given as") : QStringLiteral("worked out for"),
                                              QLatin1String(StackButtonLook::memberName(member)), stackName, hexColour(back))
                                         .arg(ratio, 0, 'f', 2);
                if (ratio < kMinimumContrast)
                    error(QStringLiteral("%1: contrast too low (below %2:1): %3").arg(label).arg(kMinimumContrast).arg(text));
                else if (verbose)
                    result.lines << QStringLiteral("  contrast ") + text;
                if (ratio < lowest) {
                    lowest = ratio;
                    lowestText = text;
                }
            }
        }
        // What a picture is seen against: its backdrop's mean colour, else a mid grey.
        auto backdropOf = [&](const QString &member) {
            // Falls back to the grey when the member is not in the table, has no backdrop, or when
            // the backdrop did not decode or is fully transparent, so callers get a valid colour
            // in any case.
            const PictureUse *use = pictureUse(member);
            const QImage back = use && use->backdrop ? decoded.value(QString::fromLatin1(use->backdrop)) : QImage();
            const QColor mean = back.isNull() ? QColor() : meanColour(back);
            return mean.isValid() ? mean : QColor(128, 128, 128);
        };

        // Double-size pictures: optional, but when present exactly twice the plain one and the
        // same drawing.
        int doubles = 0;
        double worstDouble = 0;
        QString worstDoubleName;
        // Only the rows that count are looked at, so a double-size picture replaced by a later row
        // is not judged.
        for (const Member &m : effectiveMembers(t)) {
            const QString base = doubleSizeBase(m.name).toUpper();
            // Double sizes of unknown members or of colours already have their warning from the
            // loop over the rows.
            if (base.isEmpty() || memberKind(base) != MemberKind::Picture || !isKnownMember(base))
                continue;
            if (!m.isPicture()) {
                error(QStringLiteral("%1: %2 should be a picture (%3 at double size) but holds the number %4")
                          .arg(label, m.name, base, m.valueText.isEmpty() ? QStringLiteral("(none)") : m.valueText));
                continue;
            }
            QImage large;
            if ((!isPng(m.image) && !isBmp(m.image)) || !large.loadFromData(m.image)) {
                error(QStringLiteral("%1: the picture %2 does not decode as a PNG or BMP file").arg(label, m.name));
                continue;
            }
            if (!decoded.contains(base))
                continue; // the plain picture is reported above
            const QImage plain = decoded.value(base);
            // Must come before the measurement, which answers a wrong size with -1, and that would
            // pass as a tiny difference.
            if (large.size() != plain.size() * 2) {
                error(QStringLiteral("%1: %2 is %3x%4, not twice %5 (%6x%7)")
                          .arg(label, m.name).arg(large.width()).arg(large.height())
                          .arg(base).arg(plain.width()).arg(plain.height()));
                continue;
            }
            // Both pictures are laid on the backdrop the controls show them on, so differences in
            // half-transparent edges count as much as they would be seen.
            const double difference = doubleSizeDifference(plain, large, backdropOf(base));
            if (difference > kMaxDoubleSizeDifference)
                error(QStringLiteral("%1: %2 made smaller differs from %3 by a mean \u0394E of %4 (at most %5)")
                          .arg(label, m.name, base).arg(difference, 0, 'f', 2).arg(kMaxDoubleSizeDifference));
            else if (verbose)
                result.lines << QStringLiteral("  double size %1: mean \u0394E %2 from the plain picture")
                                    .arg(m.name).arg(difference, 0, 'f', 2);
            ++doubles;
            // Also true for a difference of 0, so that the summary has a name to show when the
            // double sizes match exactly.
            if (difference >= worstDouble) {
                worstDouble = difference;
                worstDoubleName = m.name;
            }
        }

        // The states of each button family must be told apart at a glance.
        auto stateImage = [&](const char *member) {
            // Gives pictures and colours the same form so that one measurement serves both. A null
            // image means the member is absent or was refused.
            const QString name = QString::fromLatin1(member);
            if (memberKind(name) == MemberKind::Picture)
                return decoded.value(name);
            const Member *c = t.member(name);
            qint64 v = 0;
            if (!c || c->isPicture() || !c->number(&v))
                return QImage();
            // The size does not matter for a plain colour as long as both swatches have the same
            // one.
            QImage swatch(8, 8, QImage::Format_RGB32);
            swatch.fill(colourFromValue(v));
            return swatch;
        };
        QStringList figures;
        double closest = 1e9;
        QString closestText;
        for (const StateFamily &family : stateFamilies()) {
            const QImage normal = stateImage(family.normal), hover = stateImage(family.hover);
            const QImage selected = family.selected ? stateImage(family.selected) : QImage();
            // One backdrop for the whole family, taken from the normal look, so a difference comes
            // from the pictures and not from what lies behind them.
            const QColor back = backdropOf(QString::fromLatin1(family.normal));
            struct Pair {
                const char *what;
                const QImage *a, *b;
            };
            QStringList parts;
            for (const Pair &pair : {Pair{"normal/hover", &normal, &hover}, Pair{"normal/selected", &normal, &selected},
                                     Pair{"hover/selected", &hover, &selected}}) {
                // Also covers the families without a selected look, whose third image is null.
                if (pair.a->isNull() || pair.b->isNull())
                    continue; // missing or no such state
                // Measures the most changed tenth, so a small sign that lights up is enough to
                // tell two states apart.
                const double d = salientDeltaE(*pair.a, *pair.b, back);
                // Negative means different sizes. Without this step the figure would fall below
                // the limit and be reported as states too much alike.
                if (d < 0) {
                    warning(QStringLiteral("%1: the %2 pictures differ in size; %3 not measured")
                                .arg(label, QLatin1String(family.name), QLatin1String(pair.what)));
                    continue;
                }
                parts << QStringLiteral("%1 %2").arg(QLatin1String(pair.what)).arg(d, 0, 'f', 1);
                const QString text = QStringLiteral("%1 %2 \u0394E %3").arg(QLatin1String(family.name), QLatin1String(pair.what)).arg(d, 0, 'f', 1);
                if (d < kMinimumStateDifference)
                    error(QStringLiteral("%1: %2 too close to tell apart at a glance (below \u0394E %3)")
                              .arg(label, text).arg(kMinimumStateDifference));
                if (d < closest) {
                    closest = d;
                    closestText = text;
                }
            }
            if (!parts.isEmpty())
                figures << QStringLiteral("%1: %2").arg(QLatin1String(family.name), parts.join(QStringLiteral(", ")));
        }
        if (!stackLooks[StackButtonLook::Rest].isNull()) {
            const QColor back = backdropOf(stackName);
            QStringList parts;
            // Only neighbouring looks are compared, rest with hover and hover with pressed; rest
            // and pressed are not measured against each other.
            for (const auto &[what, a, b] : {std::tuple{"rest/hover", StackButtonLook::Rest, StackButtonLook::Hover},
                                             std::tuple{"hover/pressed", StackButtonLook::Hover, StackButtonLook::Pressed}}) {
                const double d = salientDeltaE(stackLooks[a], stackLooks[b], back);
                parts << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(d, 0, 'f', 1);
                const QString text = QStringLiteral("stack entries %1 \u0394E %2").arg(QLatin1String(what)).arg(d, 0, 'f', 1);
                if (d < kMinimumStateDifference)
                    error(QStringLiteral("%1: %2 too close to tell apart at a glance (below \u0394E %3)")
                              .arg(label, text).arg(kMinimumStateDifference));
                if (d < closest) {
                    closest = d;
                    closestText = text;
                }
            }
            figures << QStringLiteral("stack entries: %1").arg(parts.join(QStringLiteral(", ")));
        }
        result.lines << QStringLiteral("  states (\u0394E of the most changed tenth): ") + figures.join(QStringLiteral("; "));

        // Compares with the count from the start of this theme, so errors of earlier themes do not
        // keep a good one from its summary line. Warnings do not matter here.
        if (result.errors.size() == errorsBefore)
            result.lines << QStringLiteral("  ok: %1 members, %2 pictures decode, %3 at double size%4; lowest contrast %5; closest states %6")
                                .arg(t.members.size()).arg(pictures).arg(doubles)
                                .arg(doubles ? QStringLiteral(" (largest mean \u0394E %1, %2)").arg(worstDouble, 0, 'f', 2).arg(worstDoubleName) : QString())
                                .arg(lowestText, closestText);
    }
    result.lines << (result.ok() ? QStringLiteral("passed: %1 themes, %2 warnings").arg(set.themes.size()).arg(result.warnings.size())
                                 : QStringLiteral("FAILED: %1 errors, %2 warnings").arg(result.errors.size()).arg(result.warnings.size()));
    return result;
}

// ---- contact sheet --------------------------------------------------------------------------

namespace {

// Measures of the sheet before scaling. A column is wider than the widest preview, which leaves a
// gap between neighbouring themes.
constexpr int kLabelWidth = 360;
constexpr int kColumnWidth = 250;
constexpr int kPreviewWidth = 200;
constexpr int kPad = 10;

void checkerboard(QPainter &p, const QRect &r)
{
    // The squares are laid in steps of 6 and may reach past the right and lower edge; the clip
    // cuts them off. save() and restore() keep that clip from affecting later drawing.
    p.save();
    p.setClipRect(r);
    for (int y = r.top(); y <= r.bottom(); y += 6)
        for (int x = r.left(); x <= r.right(); x += 6)
            p.fillRect(x, y, 6, 6, ((x - r.left()) / 6 + (y - r.top()) / 6) % 2 ? QColor(204, 204, 204) : QColor(238, 238, 238));
    p.restore();
}

// The size a picture takes on screen: a double-size picture, which carries its device pixel
// ratio, takes that of the plain one.
QSize logicalSize(const QImage &img) { return (QSizeF(img.size()) / img.devicePixelRatio()).toSize(); }

// Where a picture is shown, and how big, in one cell of the sheet.
QSize previewSize(const PictureUse *use, const QImage &image)
{
    // A tiled picture keeps its height and fills the preview width, and a stretched one takes the
    // height it has in the controls, or 90 when none is fixed. A picture outside the table is cut
    // to the limits side by side, which can change its proportions.
    const QSize img = logicalSize(image);
    if (!use)
        return img.boundedTo(QSize(kPreviewWidth, 120));
    switch (use->placement) {
    case Placement::Tiled:
        return QSize(kPreviewWidth, img.height());
    case Placement::Stretched:
        if (use->height)
            return QSize(kPreviewWidth, use->height);
        return QSize(kPreviewWidth, 90);
    case Placement::Natural:
        break;
    }
    return img;
}

// Height of the backdrop behind a small picture: the backdrop's own height in the controls when it
// has one, else a small margin.
int framedHeight(const PictureUse *backUse, const QImage &img)
{
    // A picture 22 high on a backdrop of 28 gives 28. One that is 40 high on a backdrop without a
    // fixed height gives 48, a margin of 4 above and below.
    const int h = logicalSize(img).height();
    return backUse && backUse->height > h ? backUse->height : h + 8;
}

void drawPicture(QPainter &p, const QRect &r, const PictureUse *use, const QImage &img)
{
    // Tiling repeats the picture at its own size, while the other kinds are stretched to the
    // rectangle.
    if (use && use->placement == Placement::Tiled)
        p.drawTiledPixmap(r, QPixmap::fromImage(img));
    else
        p.drawImage(r, img);
}

} // namespace

// Works in two passes: the first collects the pictures and measures the rows, the second paints
// them. Both must follow the same rules for preview sizes and for the magnified view of small
// pictures, or a picture would run into the next row.
QImage contactSheet(const ThemeSet &set, const QString &title, int scale)
{
    // Rows: every picture member of the key table (then any other), then one row of colours.
    QStringList rows;
    for (int k = 0; k < themeKeyCount(); ++k)
        if (themeKeys()[k].kind == MemberKind::Picture)
            rows << QString::fromLatin1(themeKeys()[k].member);
    QStringList numbers;
    for (int k = 0; k < themeKeyCount(); ++k)
        if (themeKeys()[k].kind != MemberKind::Picture)
            numbers << QString::fromLatin1(themeKeys()[k].member);

    // At scale 2 each picture is shown by its double-size drawing where there is one; one that
    // has none is enlarged as the controls would enlarge it, and shows as such.
    QVector<QHash<QString, QImage>> images(set.themes.size());
    // Plain pictures go in first, because a double-size one may only replace a plain one that is
    // already there and whose size it can be held against.
    for (int i = 0; i < set.themes.size(); ++i) {
        const QVector<Member> members = effectiveMembers(set.themes[i]);
        for (const Member &m : members) {
            if (!m.isPicture() || !doubleSizeBase(m.name).isEmpty())
                continue;
            images[i].insert(m.name.toUpper(), QImage::fromData(m.image).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        if (scale < 2)
            continue;
        for (const Member &m : members) {
            const QString base = doubleSizeBase(m.name).toUpper();
            if (base.isEmpty() || !m.isPicture() || !images[i].contains(base))
                continue;
            QImage large = QImage::fromData(m.image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // A picture that is not exactly twice the plain one is left out and the plain one
            // stays.
            if (large.size() != images[i].value(base).size() * 2)
                continue;
            // With the ratio 2 the picture takes the plain one's size in the layout, and its extra
            // pixels appear only as finer detail.
            large.setDevicePixelRatio(2.0);
            images[i].insert(base, large);
        }
    }

    // The tallest cell among the themes sets the row. For a picture 22 high on a backdrop of 28
    // the magnified view needs 4 * 28 = 112, and the row becomes 112 + 14 + 20 = 146.
    auto rowHeight = [&](const QString &member) {
        int h = 16;
        const PictureUse *use = pictureUse(member);
        for (const auto &imgs : images) {
            const QImage img = imgs.value(member);
            if (img.isNull())
                continue;
            const QSize s = previewSize(use, img);
            int cell = qMin(s.height(), 200);
            // The limit of 48 and the framed height must be the same as in the painting loop,
            // which decides there whether the magnified view is drawn.
            if (use && use->placement == Placement::Natural && qMax(logicalSize(img).width(), logicalSize(img).height()) <= 48)
                cell = 4 * framedHeight(use->backdrop ? pictureUse(QString::fromLatin1(use->backdrop)) : nullptr, img);
            h = qMax(h, cell);
        }
        return h + 14 + 2 * kPad; // and the size under it
    };

    // Sizes are given in pixels, not points, because the text rectangles below are fixed and must
    // fit at any screen resolution.
    QFont labelFont(QStringLiteral("DejaVu Sans"));
    labelFont.setPixelSize(11);
    QFont headFont = labelFont;
    headFont.setPixelSize(15);
    headFont.setBold(true);
    QFont smallFont = labelFont;
    smallFont.setPixelSize(10);

    const int headerHeight = 64;
    int height = headerHeight;
    QVector<int> heights;
    for (const QString &r : rows) {
        heights << rowHeight(r);
        height += heights.last();
    }
    const int colourRow = 18 * int(numbers.size()) + 2 * kPad;
    height += colourRow + kPad;
    // Room for at least one theme column, so a set without themes still gives a sheet with its
    // labels.
    const int width = kLabelWidth + kColumnWidth * int(qMax<qsizetype>(1, set.themes.size())) + kPad;

    // The image has the scaled number of pixels while the painter keeps to unscaled measures. The
    // ratio must be set before the painter begins, or the drawing would fill only part of a larger
    // sheet.
    QImage sheet(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(scale);
    sheet.fill(QColor(250, 250, 250));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(30, 30, 30));
    p.setFont(headFont);
    p.drawText(QRect(kPad, 8, width - 2 * kPad, 22), Qt::AlignLeft | Qt::AlignVCenter, title);
    for (int i = 0; i < set.themes.size(); ++i)
        p.drawText(QRect(kLabelWidth + i * kColumnWidth, 36, kColumnWidth - kPad, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1  %2").arg(i + 1).arg(set.themes[i].name));

    int y = headerHeight;
    for (int r = 0; r < rows.size(); ++r) {
        const QString member = rows[r];
        const PictureUse *use = pictureUse(member);
        const int h = heights[r];
        if (r % 2)
            p.fillRect(0, y, width, h, QColor(240, 240, 240));
        p.setPen(QColor(30, 30, 30));
        p.setFont(labelFont);
        p.drawText(QRect(kPad, y + kPad, kLabelWidth - 2 * kPad, 16), Qt::AlignLeft | Qt::AlignVCenter, member);
        p.setFont(smallFont);
        p.setPen(QColor(100, 100, 100));
        QString how = use ? (use->placement == Placement::Tiled ? QStringLiteral("tiled")
                             : use->placement == Placement::Stretched ? QStringLiteral("stretched")
                                                                      : QStringLiteral("own size, and x4"))
                          : QStringLiteral("not used by the controls");
        if (use && use->backdrop)
            how += QStringLiteral(", over ") + QString::fromLatin1(use->backdrop);
        p.drawText(QRect(kPad, y + kPad + 16, kLabelWidth - 2 * kPad, 14), Qt::AlignLeft | Qt::AlignVCenter, how);

        for (int i = 0; i < set.themes.size(); ++i) {
            const int x = kLabelWidth + i * kColumnWidth;
            const QImage img = images[i].value(member);
            p.setFont(smallFont);
            // Also true for a picture that did not decode, since that gives a null image.
            if (img.isNull()) {
                p.setPen(QColor(200, 0, 0));
                p.drawText(QRect(x, y + kPad, kColumnWidth - kPad, 16), Qt::AlignLeft, QStringLiteral("missing"));
                continue;
            }
            // The same cap of 200 on the height as in rowHeight().
            const QSize s = previewSize(use, img).boundedTo(QSize(kPreviewWidth, 200));
            QRect area(x, y + kPad, s.width(), s.height());
            const QImage backdrop = use && use->backdrop ? images[i].value(QString::fromLatin1(use->backdrop)) : QImage();
            const PictureUse *backUse = use && use->backdrop ? pictureUse(QString::fromLatin1(use->backdrop)) : nullptr;
            // Used with the sheet's painter and with that of the small framed image, so both views
            // get the same background.
            auto paintBack = [&](QPainter &on, const QRect &a) {
                if (backdrop.isNull())
                    checkerboard(on, a);
                else
                    drawPicture(on, a, backUse, backdrop);
            };
            const QSize logical = logicalSize(img);
            if (use && use->placement == Placement::Natural && qMax(logical.width(), logical.height()) <= 48) {
                // Small pictures sit on their backdrop at the height the controls give it, once at
                // their own size and once magnified four times (pixel for pixel).
                const QSize one(logical.width() + 8, framedHeight(backUse, img));
                // Framed at the sheet's own scale, so a double-size drawing keeps its detail here.
                QImage framed(one * scale, QImage::Format_ARGB32_Premultiplied);
                framed.setDevicePixelRatio(scale);
                framed.fill(Qt::transparent);
                {
                    // The inner block ends this painter before the framed image is drawn onto the
                    // sheet; its painting has to be finished by then.
                    QPainter f(&framed);
                    paintBack(f, QRect(QPoint(0, 0), one));
                    f.drawImage(4, (one.height() - logical.height()) / 2, img);
                }
                p.drawImage(x, y + kPad, framed);
                // Placed beside the first view. For a picture 22 wide that makes 30 + 12 + 120 =
                // 162, within the column of 250.
                const QRect four(x + one.width() + 12, y + kPad, one.width() * 4, one.height() * 4);
                // Stretched without smooth scaling, so single pixels stay visible as squares.
                p.drawImage(four, framed);
                // Widened to cover both views, because the size text is placed below its lower
                // edge.
                area = QRect(x, y + kPad, one.width(), one.height()).united(four);
            } else {
                paintBack(p, area);
                drawPicture(p, area, use, img);
            }
            p.setPen(QColor(110, 110, 110));
            // Shows the real pixels and not the layout size: at scale 2 a picture with a
            // double-size drawing reads 44 x 44, one without it 22 x 22.
            p.drawText(QRect(x, area.bottom() + 2, kColumnWidth - kPad, 12), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("%1 x %2").arg(img.width()).arg(img.height()));
        }
        y += h;
    }

    // Colours and numbers.
    p.setPen(QColor(30, 30, 30));
    p.setFont(labelFont);
    for (int n = 0; n < numbers.size(); ++n) {
        const int ly = y + kPad + n * 18;
        p.setPen(QColor(30, 30, 30));
        p.setFont(smallFont);
        p.drawText(QRect(kPad, ly, kLabelWidth - 2 * kPad, 16), Qt::AlignLeft | Qt::AlignVCenter, numbers[n]);
        for (int i = 0; i < set.themes.size(); ++i) {
            const int x = kLabelWidth + i * kColumnWidth;
            // Finds the last row of the name, the same choice effectiveMembers() makes for the
            // pictures.
            const Member *m = set.themes[i].member(numbers[n]);
            qint64 v = 0;
            if (!m || m->isPicture() || !m->number(&v)) {
                p.setPen(QColor(200, 0, 0));
                p.drawText(QRect(x, ly, kColumnWidth - kPad, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("missing"));
                continue;
            }
            p.setPen(QColor(30, 30, 30));
            if (memberKind(numbers[n]) == MemberKind::Colour) {
                const QColor c = colourFromValue(v);
                p.fillRect(x, ly + 1, 40, 14, c);
                p.setPen(QColor(120, 120, 120));
                // One less than the filled area on both sides, because the outline is drawn one
                // pixel beyond the given width and height.
                p.drawRect(x, ly + 1, 39, 13);
                p.setPen(QColor(30, 30, 30));
                p.drawText(QRect(x + 48, ly, kColumnWidth - 58, 16), Qt::AlignLeft | Qt::AlignVCenter, hexColour(c));
            } else {
                p.drawText(QRect(x, ly, kColumnWidth - kPad, 16), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("%1 px").arg(v));
            }
        }
    }
    // Ends the painting before the image is handed over, since the painter would otherwise still
    // be active on it at the return.
    p.end();
    return sheet;
}

// ---- made themes ----------------------------------------------------------------------------

ThemeFindings checkTheme(const Theme &theme)
{
    // check() works on sets, so the theme is put into one by itself, as a copy that may be given
    // an id.
    ThemeSet set;
    set.themes.append(theme);
    if (set.themes[0].id.isEmpty())
        set.themes[0].id = QStringLiteral("1");
    const CheckResult result = check(set);
    // Findings about the set as a whole, such as the warning for fewer than six themes, lack this
    // beginning and are dropped by the filter. The rest lose the label, which would say nothing
    // new about a single theme.
    const QString prefix = themeLabel(0, set.themes[0]) + QStringLiteral(": ");
    ThemeFindings findings;
    const auto own = [&prefix](const QStringList &all) {
        QStringList mine;
        for (const QString &s : all)
            if (s.startsWith(prefix))
                mine.append(s.mid(prefix.size()));
        return mine;
    };
    findings.errors = own(result.errors);
    findings.warnings = own(result.warnings);
    return findings;
}

Theme themeFromDrawn(const ThemeMaker::Drawn &drawn)
{
    // The id stays empty, so a caller that puts the theme into a set has to supply one.
    Theme t;
    t.name = drawn.name;
    for (const ThemeMaker::Member &m : drawn.members)
        t.members.append(Member{m.name, QString::number(m.value), m.png});
    return t;
}

bool parseAccent(const QString &text, QColor *colour)
{
    // Needed in front of QColor, which would also take colour names such as "red" and the short
    // form #RGB. On a mismatch *colour is left as it was.
    static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!pattern.match(text).hasMatch())
        return false;
    *colour = QColor(text);
    return colour->isValid();
}

// The tests run before the theme is drawn, and the set is changed only by the append near the end,
// so a refusal leaves it as it was.
bool addMadeTheme(ThemeSet *set, const ThemeMaker::Recipe &recipe, QString *error)
{
    if (recipe.name.trimmed().isEmpty()) {
        *error = QStringLiteral("the theme needs a name");
        return false;
    }
    // White space around the name is refused and not cut off, so the name in the file is the one
    // that was asked for.
    if (const QString why = nameProblem(recipe.name); !why.isEmpty()) {
        *error = QStringLiteral("the theme name %1 %2").arg(shown(recipe.name), why);
        return false;
    }
    if (!recipe.accent.isValid()) {
        *error = QStringLiteral("the accent is no colour");
        return false;
    }
    // These rows exist only as a count by now, so they could not be written back.
    if (set->unmatchedRows > 0) {
        *error = QStringLiteral("the file holds %1 member rows of no theme, which writing it anew would drop")
                     .arg(set->unmatchedRows);
        return false;
    }
    // Ignores case and outer white space, so "sea" is taken once there is a "Sea".
    for (int i = 0; i < set->themes.size(); ++i)
        if (set->themes[i].name.trimmed().compare(recipe.name.trimmed(), Qt::CaseInsensitive) == 0) {
            *error = QStringLiteral("theme %1 is already named %2; choose another name")
                         .arg(i + 1).arg(shown(set->themes[i].name));
            return false;
        }
    Theme t = themeFromDrawn(ThemeMaker::make(recipe));
    // The next free place. themesXml() numbers by position and arrives at the same id.
    t.id = QString::number(set->themes.size() + 1);
    set->themes.append(t);
    return true;
}

bool addMadeThemeToFile(const QString &path, const ThemeMaker::Recipe &recipe, int *number, QString *error)
{
    // Stays empty when the path does not exist yet, and the new theme then becomes theme 1 of a
    // new file. A file that exists but cannot be read ends the work, so it is not overwritten.
    ThemeSet set;
    if (QFileInfo::exists(path) && !readThemesFile(path, &set, error))
        return false;
    QString why;
    // Writing is reached only when the theme could be added, and it replaces the file as its last
    // act, so a failure in either step leaves the old content in place.
    if (!addMadeTheme(&set, recipe, &why) || !writeThemesFile(set, path, &why)) {
        *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    // The theme was appended, so its number is the new count. Callers without use for it may pass
    // null.
    if (number)
        *number = int(set.themes.size());
    return true;
}

} // namespace corvane::themestool
