#pragma once
// The Qt Designer plugin collection of the library: one custom widget per control, and the
// container extension of the controls that hold pages (the navigation bar's panes, the explorer
// bar's groups, the toolbox's pages). Adding a control is one entry in the table in
// CorvaneDesignerPlugins.cpp.

#include <QtDesigner/QDesignerContainerExtension>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <QtDesigner/QExtensionFactory>

#include <QObject>
#include <QPointer>

namespace corvane::designer {

// How the extension reaches the pages of one kind of control (0-based indexes, -1 for none).
struct PageAccess {
    int (*count)(QWidget *container);
    QWidget *(*widget)(QWidget *container, int index);
    int (*current)(QWidget *container);
    void (*setCurrent)(QWidget *container, int index);
    void (*insert)(QWidget *container, int index, QWidget *page);
    QWidget *(*take)(QWidget *container, int index);
    // The property that holds the current page, so that Designer saves a change made through
    // the extension; nullptr when the control has no such property.
    const char *currentProperty;
    // What a page is called in its caption: a page inserted without a title is named "<word> N",
    // as the control's first pages are.
    const char *captionWord;
};

// One custom widget of the collection.
struct WidgetEntry {
    const char *className; // as Designer and uic write it, with its namespace
    const char *name;      // how the widget box shows it (the domXml's display name)
    const char *includeFile;
    const char *icon;
    const char *toolTip;
    const char *whatsThis;
    const char *domXml;
    bool container;
    const QMetaObject *metaObject;          // the class, for the extension factory
    QWidget *(*create)(QWidget *parent);
    const PageAccess *pages;                // nullptr: no container extension
};

// The table of every widget of the collection.
const QList<WidgetEntry> &widgetEntries();

class CustomWidget : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    CustomWidget(const WidgetEntry &entry, QObject *parent);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override { return m_initialized; }
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;

private:
    const WidgetEntry &m_entry;
    bool m_initialized = false;
};

// The container extension: Designer's "Insert Page", "Delete" and page navigation go through it.
class PageContainerExtension : public QObject, public QDesignerContainerExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerContainerExtension)
public:
    PageContainerExtension(QWidget *container, const PageAccess *access, QObject *parent);

    int count() const override;
    QWidget *widget(int index) const override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;
    bool canAddWidget() const override;
    void addWidget(QWidget *widget) override;
    void insertWidget(int index, QWidget *widget) override;
    bool canRemove(int index) const override;
    void remove(int index) override;

private:
    void currentChanged();

    QPointer<QWidget> m_container;
    const PageAccess *m_access;
};

class PageContainerExtensionFactory : public QExtensionFactory
{
    Q_OBJECT
public:
    explicit PageContainerExtensionFactory(QExtensionManager *parent);

protected:
    QObject *createExtension(QObject *object, const QString &iid, QObject *parent) const override;
};

class CorvaneDesignerPlugins : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit CorvaneDesignerPlugins(QObject *parent = nullptr);
    QList<QDesignerCustomWidgetInterface *> customWidgets() const override { return m_widgets; }

private:
    QList<QDesignerCustomWidgetInterface *> m_widgets;
};

} // namespace corvane::designer
