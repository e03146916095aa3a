#pragma once
// The themes of a themes file in file order: a theme's position, from 1, is its theme number.

#include "corvane_export.h"
#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace corvane {

struct CORVANE_EXPORT ThemeRecord {
    QString name;                    // trimmed, as in the file
    QHash<QString, QVariant> members; // upper-case member name -> number, or picture path

    friend bool operator==(const ThemeRecord &a, const ThemeRecord &b)
    {
        return a.name == b.name && a.members == b.members;
    }
    friend bool operator!=(const ThemeRecord &a, const ThemeRecord &b) { return !(a == b); }
};

class CORVANE_EXPORT ThemeCatalogue
{
public:
    int count() const { return int(m_themes.size()); }
    bool isEmpty() const { return m_themes.isEmpty(); }
    // 1-based; nullptr outside 1..count
    const ThemeRecord *theme(int number) const
    {
        return number >= 1 && number <= count() ? &m_themes[number - 1] : nullptr;
    }
    QStringList names() const
    {
        QStringList n;
        for (const ThemeRecord &t : m_themes)
            n.append(t.name);
        return n;
    }
    bool contains(const QString &name) const
    {
        for (const ThemeRecord &t : m_themes)
            if (t.name == name)
                return true;
        return false;
    }
    void append(ThemeRecord record) { m_themes.append(std::move(record)); }

    friend bool operator==(const ThemeCatalogue &a, const ThemeCatalogue &b) { return a.m_themes == b.m_themes; }
    friend bool operator!=(const ThemeCatalogue &a, const ThemeCatalogue &b) { return !(a == b); }

private:
    QVector<ThemeRecord> m_themes;
};

} // namespace corvane

Q_DECLARE_METATYPE(corvane::ThemeCatalogue)
