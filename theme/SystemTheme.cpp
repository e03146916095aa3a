#include "SystemTheme_p.h"

#include "ThemeKeys.h"
#include "ThemesManager.h"
#include "ThemePalette_p.h"
#include "platform/SafeFile_p.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace corvane::SystemTheme {

namespace {
int g_makes = 0;

// The last drawing, by digest: managers made one after another (and a manager loading its file
// again) on the same desktop draw it once.
struct LastDrawn {
    QString digest;
    ThemeMaker::Drawn drawn;
};
LastDrawn &lastDrawn()
{
    static LastDrawn last;
    return last;
}
} // namespace

QString name() { return QStringLiteral("System"); }

ThemeMaker::Recipe recipe(const QPalette &desktop)
{
    ThemeMaker::Recipe r;
    r.name = name();
    const QColor window = desktop.color(QPalette::Active, QPalette::Window);
    // The threshold the widgets' palette uses to tell a dark window from a light one.
    r.dark = ThemePalette::relativeLuminance(window) < 0.2;
    r.accent = desktop.color(QPalette::Active, QPalette::Highlight);
    if (!r.accent.isValid() || r.accent.alpha() == 0)
        r.accent = QColor(0x30, 0x8C, 0xC6);
    r.accent.setAlpha(255);
    return r;
}

QString digest(const ThemeMaker::Recipe &recipe)
{
    const QString text = QStringLiteral("%1|%2|%3|%4|%5")
                             .arg(recipe.name, recipe.accent.name(QColor::HexRgb),
                                  recipe.secondAccent.isValid() ? recipe.secondAccent.name(QColor::HexRgb) : QString(),
                                  recipe.dark ? QStringLiteral("dark") : QStringLiteral("light"))
                             .arg(recipe.corner);
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

const ThemeMaker::Drawn &drawing(const ThemeMaker::Recipe &recipe)
{
    const QString key = digest(recipe);
    LastDrawn &last = lastDrawn();
    if (last.digest != key) {
        last.drawn = ThemeMaker::make(recipe);
        last.digest = key;
    }
    return last.drawn;
}

Made make(const ThemeMaker::Recipe &recipe, const QString &folder)
{
    ++g_makes;
    Made made;
    // The desktop's recipe is named "System"; a recipe worn by the theme editor keeps its name.
    made.record.name = recipe.name.isEmpty() ? name() : recipe.name;
    const QString key = digest(recipe);
    const ThemeMaker::Drawn &drawn = drawing(recipe);

    QString why;
    const SafeFile::Folder open = folder.isEmpty() ? SafeFile::Folder() : SafeFile::Folder::open(folder, &why);
    if (!folder.isEmpty() && !open.isOpen())
        made.reports.append(QStringLiteral("the System theme's pictures cannot go into %1 (%2); it comes without pictures")
                                .arg(folder, why));
    const QString prefix = ThemesManager::pathSafeName(made.record.name) + QLatin1Char('-') + key + QLatin1Char('-');
    const QString folderSlash = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');

    // Whether the file name holds bytes of ours now: written when missing or not ours alone,
    // reused when an earlier make of the same recipe left it, refused when it is a link or more.
    auto place = [&](const QString &fileName, const QByteArray &bytes) {
        if (!open.isOpen())
            return false;
        QString error;
        switch (open.inspect(fileName)) {
        case SafeFile::Folder::Entry::OwnFile:
            return true;
        case SafeFile::Folder::Entry::Missing: {
            const SafeFile::Result r = open.writeNew(fileName, bytes, &error);
            if (r == SafeFile::Result::Written)
                return true;
            if (r == SafeFile::Result::AlreadyExists && open.inspect(fileName) == SafeFile::Folder::Entry::OwnFile)
                return true;
            break;
        }
        case SafeFile::Folder::Entry::UnusableFile:
            if (open.replace(fileName, bytes, &error))
                return true;
            break;
        case SafeFile::Folder::Entry::SymbolicLink:
        case SafeFile::Folder::Entry::Other:
            error = QStringLiteral("it is not a plain file; it is neither used nor written");
            break;
        }
        made.reports.append(QStringLiteral("the System theme's picture %1: %2").arg(folderSlash + fileName, error));
        return false;
    };

    const QString twice = QLatin1String(kDoubleSizeSuffix);
    for (const ThemeMaker::Member &m : drawn.members) {
        if (m.png.isEmpty()) {
            made.record.members.insert(m.name, int(m.value));
            continue;
        }
        const bool large = m.name.endsWith(twice);
        const QString member = large ? m.name.chopped(twice.size()) : m.name;
        const QString fileName = prefix + member + (large ? twice : QString()) + QLatin1String(".png");
        const bool placed = place(fileName, m.png);
        if (!large)
            made.record.members.insert(member, placed ? folderSlash + fileName : QString());
    }
    return made;
}

int discard(const ThemeMaker::Recipe &recipe, const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    const SafeFile::Folder open = SafeFile::Folder::open(folder);
    if (!open.isOpen())
        return 0;
    const QString name = recipe.name.isEmpty() ? SystemTheme::name() : recipe.name;
    const QString prefix = ThemesManager::pathSafeName(name) + QLatin1Char('-') + digest(recipe) + QLatin1Char('-');
    int removed = 0;
    // Matched by the start of the name, not by a pattern: a name may hold a pattern's characters.
    const QStringList entries = QDir(folder).entryList({QStringLiteral("*.png")},
                                                       QDir::Files | QDir::System | QDir::Hidden);
    for (const QString &entry : entries) {
        if (!entry.startsWith(prefix) || open.inspect(entry) != SafeFile::Folder::Entry::OwnFile)
            continue;
        // Relative to the folder held open, so a folder swapped for a link meanwhile is not reached.
        if (::unlinkat(open.fd(), QFile::encodeName(entry).constData(), 0) == 0)
            ++removed;
    }
    return removed;
}

int makeCount() { return g_makes; }

} // namespace corvane::SystemTheme
