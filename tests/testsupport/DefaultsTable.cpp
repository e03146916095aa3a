/*
 * Builds a QtTest data table of default values and compares an object's properties with it. Rows
 * are added one by one, and when the table is destroyed it adds a failing row for each readable
 * library property left out, so a new property cannot go untested. checkDefault() then runs once
 * for each row.
 */
#include "DefaultsTable.h"

#include <QMetaProperty>
#include <QTest>

namespace corvane::test {

namespace {
// A row that stands for a property without one: its value is invalid, which no property reads.
const QVariant kNoRow;
} // namespace

DefaultsTable::DefaultsTable(const QMetaObject &meta) : m_meta(meta)
{
    // QtTest needs the columns before the first row; checkDefault() fetches them by these names.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
}

// Must run while the test's data function is still active, as it adds rows.
DefaultsTable::~DefaultsTable()
{
    for (const QByteArray &name : libraryProperties(m_meta))
        if (!m_rows.contains(name))
            QTest::newRow(QByteArray(name + " has no row").constData()) << name << kNoRow;
}

// Returns the table, so that calls can be chained.
DefaultsTable &DefaultsTable::row(const char *property, const QVariant &value)
{
    m_rows.append(QByteArray(property));
    QTest::newRow(property) << QByteArray(property) << value;
    return *this;
}

QList<QByteArray> DefaultsTable::libraryProperties(const QMetaObject &meta)
{
    // The first base that is not the library's is where Qt's properties begin.
    const QMetaObject *qtBase = &meta;
    while (qtBase && QByteArray(qtBase->className()).startsWith("corvane::"))
        qtBase = qtBase->superClass();
    QList<QByteArray> names;
    // Indexes count base properties first: if Qt's base has 60, the library's begin at 60.
    for (int i = qtBase ? qtBase->propertyCount() : 0; i < meta.propertyCount(); ++i)
        if (meta.property(i).isReadable())
            names.append(QByteArray(meta.property(i).name()));
    return names;
}

void checkDefault(const QObject *object)
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    // Only the rows added by the destructor carry an invalid value.
    if (!value.isValid())
        QFAIL(qPrintable(QStringLiteral("%1::%2 is readable but its default is not in the table")
                             .arg(QString::fromLatin1(object->metaObject()->className()), QString::fromLatin1(property))));
    const QMetaObject *meta = object->metaObject();
    const QMetaProperty p = meta->property(meta->indexOfProperty(property.constData()));
    QVERIFY2(p.isValid(), qPrintable(QStringLiteral("no property %1").arg(QString::fromLatin1(property))));
    QCOMPARE(p.read(object), value);
}

} // namespace corvane::test
