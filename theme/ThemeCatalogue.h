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

/// One theme of a themes file: its name and its members.
struct CORVANE_EXPORT ThemeRecord {
    QString name;                    ///< trimmed, as in the file
    QHash<QString, QVariant> members; ///< upper-case member name -> number, or picture path

    /// Whether both records have the same name and members.
    friend bool operator==(const ThemeRecord &a, const ThemeRecord &b)
    {
        return a.name == b.name && a.members == b.members;
    }
    /// Whether the records differ.
    friend bool operator!=(const ThemeRecord &a, const ThemeRecord &b) { return !(a == b); }
};

/// The themes of a themes file in file order: a theme's position, from 1, is its theme number.
class CORVANE_EXPORT ThemeCatalogue
{
public:
    /// The number of themes.
    int count() const { return int(m_themes.size()); }
    /// Whether there are no themes.
    bool isEmpty() const { return m_themes.isEmpty(); }
    /// 1-based; nullptr outside 1..count
    const ThemeRecord *theme(int number) const
    {
        return number >= 1 && number <= count() ? &m_themes[number - 1] : nullptr;
    }
    /// The themes' names in order (theme number n at index n - 1).
    QStringList names() const
    {
        QStringList n;
        for (const ThemeRecord &t : m_themes)
            n.append(t.name);
        return n;
    }
    /// Whether a theme has exactly this name.
    bool contains(const QString &name) const
    {
        for (const ThemeRecord &t : m_themes)
            if (t.name == name)
                return true;
        return false;
    }
    /// Adds a theme at the end; its number is the new count().
    void append(ThemeRecord record) { m_themes.append(std::move(record)); }

    /// Whether both catalogues hold equal themes in the same order.
    friend bool operator==(const ThemeCatalogue &a, const ThemeCatalogue &b) { return a.m_themes == b.m_themes; }
    /// Whether the catalogues differ.
    friend bool operator!=(const ThemeCatalogue &a, const ThemeCatalogue &b) { return !(a == b); }

private:
    QVector<ThemeRecord> m_themes;
};

} // namespace corvane

Q_DECLARE_METATYPE(corvane::ThemeCatalogue)
