#pragma once
// clazy:excludeall=qproperty-without-notify
// Internal parts: their properties serve access by name inside the library and the tests; nothing
// outside binds to them, so they send no change signals (every public property does).
// The zoom bar's inner parts: its two rows, its background, its items as the keyboard and
// assistive technology see them, and the reflection files.

#include "ZoomNavBar.h"
#include "platform/ControlItems_p.h"

#include <QImage>
#include <QPixmap>

#include <functional>

namespace corvane {

// cntZoom and cntReflected. They lie in front of the bar's hit area across the whole bar, so the
// pointer in their empty space is the pointer on the bar but on no icon: they rest the bar, as the
// hit area's entering does, which they would otherwise hide.
class ZoomRow : public Container, public HoverTarget
{
    Q_OBJECT
public:
    ZoomRow(ZoomNavBar *bar, const QString &name);

    void pointerEnter() override;
    void pointerLeave() override {}

protected:
    void enterEvent(QEnterEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    ZoomNavBar *m_bar;
};

// imgBackground: the bar picture stretched over it, framed in the theme's border colour.
class ZoomBackground : public PictureWidget
{
    Q_OBJECT
    Q_PROPERTY(int BorderColor READ BorderColor WRITE setBorderColor)
public:
    explicit ZoomBackground(QWidget *parent);
    int BorderColor() const { return m_borderColor; }
    void setBorderColor(int colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_borderColor = -1;
};

// The bar as the keyboard and assistive technology see it: a tool bar whose items are its row, in
// order. Icons are buttons named by their Description (in the ring; the marked one is the
// magnified one); separators are separators.
class ZoomBarAccess final : public ControlItems
{
public:
    explicit ZoomBarAccess(ZoomNavBar *bar);

    ItemFocus &focus() { return m_focus; }
    // The items have moved, come or gone.
    void layoutChanged() { m_focus.itemsChanged(); }
    // The pointer made icon k active: the mark follows it while the bar has the focus.
    void iconActivated(int k);
    // The bar has the focus again: the marked icon is the active one.
    void focusEntered();

    int itemCount() const override;
    ControlItem item(int index) const override;
    void itemAction(int index, const QString &action) override;
    bool itemKey(int, const QKeyEvent *, bool) override { return false; }
    Qt::Orientation orientation() const override { return Qt::Horizontal; }
    void itemMarked(int index) override;
    QAccessible::Role controlRole() const override { return QAccessible::ToolBar; }
    QString controlName() const override;

private:
    ZoomNavBar *m_bar;
    ItemFocus m_focus;
};

// What an icon or a twin has drawn, at up to three sizes (resting, neighbour, magnified) for one
// picture and pixel ratio: repainting it on hover takes the picture from here, without a lookup.
struct ZoomPictureSlots {
    QString picture;
    qreal ratio = 0;
    QSize sizes[3];
    QPixmap pixmaps[3];
    // The picture itself, held in memory rather than named (a reflection with no folder to be
    // written to); null when the picture is a file's.
    QPixmap held;
};

// The picture at size for ratio: from the slots when drawn before, else the scaled picture of the
// cache (or of the held picture), kept in a slot (the slots start again for another picture or ratio).
QPixmap drawnPicture(ZoomPictureSlots &drawn, const QString &picture, const QSize &size, qreal ratio);

// Reflection files: what they hold, what they are called, and who shares them.
namespace reflections {

// The picture of the file at path, read by the picture cache's rules (never waiting on a pipe,
// only a regular file, no link followed in a confined folder); null with *error when it cannot be
// read, and *missing when no file is there.
QImage readPicture(const QString &path, QString *error, bool *missing = nullptr);
// The @2x drawing beside the picture at path ("name@2x.ext"); null when there is none, with a
// warning when what is there is refused or no picture.
QImage largePicture(const QString &path);

// The reflection of a picture: mirrored top to bottom, left and right in place, each pixel's
// opacity scaled by 0.3 (rounded), colours unchanged.
QImage reflect(const QImage &source);
// The picture's reflection in folder: its complete base name, "_Reflected.", its suffix. A
// variant above 1 adds "~<variant>" before "_Reflected.", for another picture of the same name.
QString defaultName(const QString &folder, const QString &picture, int variant = 1);

struct Choice {
    QString path;
    bool write = false; // nothing is there yet: write it
    bool share = false; // the bar wrote it from the same picture: show it and count in
};
// Where the twin of an icon showing picture (absolute) finds its reflection. requested is the
// caller's name for it; empty means the default name in folder, which passes over files made
// from other pictures (by this process, or by an earlier run: the files carry their source) and
// over anything that is not a regular file.
Choice choose(const QString &picture, const QString &requested, const QString &folder);

// Reads source and writes its reflection to target through SafeFile (never replacing, never
// following a link). record: remember the file as the bar's, to be shared and deleted.
bool write(const QString &source, const QString &target, bool record, QString *error);

// A twin starts or stops showing a file the bar wrote. The last one to stop deletes the file,
// when it is still the very regular file that was written; true when it was the last.
void addTwin(const QString &path);
bool releaseTwin(const QString &path);
void deleteFile(const QString &path);
// How many twins share the file (0 for one the bar did not write).
int twins(const QString &path);
// Makes the files known to the library's state (its summary), once.
void registerWithLibraryState();

namespace testing {
// Called with a default name found to hold a regular file, right before that file is read: tests
// change what is there. Empty to remove.
void setBeforeRead(std::function<void(const QString &)> hook);
} // namespace testing

} // namespace reflections

} // namespace corvane
