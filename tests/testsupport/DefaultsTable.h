#pragma once
// A table, for a _data() function, of what every property of a class reads right after the
// object is constructed: one row per property, and no property without one. The properties that
// count are those the library declares (the class's own and those of its library bases, not
// Qt's): each readable one that has no row gets a row of its own that fails, so a property added
// later is noticed here until its default is written down.
//
//     void TestDefaults::box_data() { DefaultsTable(ToolBox::staticMetaObject).row("Wrap", true) ... ; }
//     void TestDefaults::box() { ToolBox box; checkDefault(&box); }

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QVariant>

class QObject;

namespace corvane::test {

class DefaultsTable
{
public:
    // Adds the table's columns ("property", "value").
    explicit DefaultsTable(const QMetaObject &meta);
    // Adds the rows of the properties left without one.
    ~DefaultsTable();
    DefaultsTable(const DefaultsTable &) = delete;
    DefaultsTable &operator=(const DefaultsTable &) = delete;

    DefaultsTable &row(const char *property, const QVariant &value);

    // The properties that need a row: the readable ones the library declares for the class.
    static QList<QByteArray> libraryProperties(const QMetaObject &meta);

private:
    const QMetaObject &m_meta;
    QList<QByteArray> m_rows;
};

// The test function's half: reads the row's property of object and compares it with the row.
void checkDefault(const QObject *object);

} // namespace corvane::test
