#pragma once
// The vocabulary of theme members: every key a control looks up, the member name under which the
// themes file stores it and the kind of value it carries. One table serves lookups, the themes
// tool and the tests.

#include <QString>
#include <QVariant>

namespace corvane {

enum class MemberKind { Colour, Pixels, Picture };

struct ThemeKey {
    const char *key;     // as controls write it, e.g. "Title.Background.Picture"
    const char *member;  // normalised member name, e.g. "TITLE_BACKGROUND"
    MemberKind kind;
};

// All 51 keys, grouped by control.
const ThemeKey *themeKeys();
int themeKeyCount();

// Upper case, "." -> "_", every "_PICTURE" removed.
QString normaliseThemeKey(const QString &key);

// Kind of a normalised member name; keys outside the table are guessed from their shape
// (a colour word at the end, "_LEFT" for pixels, otherwise a picture).
MemberKind memberKind(const QString &memberName);

// The harmless value of a kind: black, 0 pixels, no picture.
QVariant harmlessValue(MemberKind kind);

const char *memberKindName(MemberKind kind);

} // namespace corvane
