// Feeds arbitrary bytes to the themes tool as a themes file. What it reads and would write again
// must come back as it was: the file it writes is read by the library's reader, holds the same
// themes with the same names and members (numbers as written, pictures byte for byte), and
// written once more gives the same bytes. What the tool refuses to write it refuses with a reason.

#include "themestool/ThemesTool.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace corvane::themestool;

namespace {

void check(bool condition, const char *what, const QString &detail = {})
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_themes_tool: %s %s\n", what, qPrintable(detail));
    std::abort();
}

// A number member is written as its text, "0" when it has none; a picture with the value 0.
QString writtenValue(const Member &m)
{
    return m.isPicture() || m.valueText.isEmpty() ? QStringLiteral("0") : m.valueText;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ThemeSet read;
    QString error;
    if (!parseThemesXml(bytes, &read, &error)) {
        check(!error.isEmpty(), "refused without a reason");
        return 0;
    }
    if (!canWriteThemesFile(read, &error)) {
        check(!error.isEmpty(), "not written, without a reason");
        return 0;
    }
    const QByteArray written = themesXml(read);
    ThemeSet again;
    check(parseThemesXml(written, &again, &error), "the file written is refused:", error);
    check(again.unmatchedRows == 0, "the file written has rows of no theme");
    check(again.themes.size() == read.themes.size(), "another number of themes");
    for (qsizetype i = 0; i < read.themes.size(); ++i) {
        const Theme &a = read.themes[i], &b = again.themes[i];
        check(b.id == QString::number(i + 1), "theme numbered otherwise:", b.id);
        check(a.name == b.name, "theme name changed:", a.name);
        check(a.members.size() == b.members.size(), "another number of members in", a.name);
        for (qsizetype m = 0; m < a.members.size(); ++m) {
            const Member &x = a.members[m], &y = b.members[m];
            check(x.name == y.name, "member name changed:", x.name);
            check(x.image == y.image, "picture changed:", x.name);
            check(writtenValue(x) == y.valueText, "value changed:", x.name);
        }
    }
    check(themesXml(again) == written, "written a second time, the file differs");
    return 0;
}
