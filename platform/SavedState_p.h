#pragma once
// The framing of a control's saved state (saveState / restoreState): a magic number naming the
// control, a version, then the control's own fields, nothing after them. One place writes and
// checks it for every control. Each control keeps writing the very bytes it has always written:
// the navigation bar's version field is 32 bits wide, the others' 16 (Frame says which).

#include <QByteArray>
#include <QDataStream>

#include <functional>

namespace corvane::SavedState {

struct Frame {
    quint32 magic = 0;
    quint32 version = 1;
    bool wideVersion = false; // a 32-bit version field rather than a 16-bit one
    // Every stream version from Qt 6.0 on writes the fields the controls use alike.
    QDataStream::Version stream = QDataStream::Qt_6_4;
};

QByteArray write(const Frame &frame, const std::function<void(QDataStream &)> &fields);

// A state read in steps, for a control that checks its fields as it goes and words its own
// refusals: the frame is read at construction, the fields through stream().
class Reader
{
public:
    enum class Framing { Ours, NotOurs, OtherVersion };
    Reader(const QByteArray &state, const Frame &frame);
    Framing framing() const { return m_framing; }
    quint32 version() const { return m_version; }
    QDataStream &stream() { return m_in; }
    // Every field read so far was there.
    bool ok() const { return m_in.status() == QDataStream::Ok; }
    // Nothing follows the fields read.
    bool atEnd() const { return m_in.atEnd(); }

private:
    QDataStream m_in;
    quint32 m_magic = 0;
    quint32 m_version = 0;
    Framing m_framing = Framing::NotOurs;
};

// Reads the frame and, through fields, the control's fields. False, with a warning naming what
// ("toolbox", "zoom bar"), when the bytes are not such a state, are damaged or have another
// version; the control then changes nothing.
bool read(const QByteArray &state, const Frame &frame, const char *what,
          const std::function<void(QDataStream &)> &fields);

} // namespace corvane::SavedState
