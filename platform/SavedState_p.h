#pragma once
// The framing of a control's saved state (saveState / restoreState): a magic number naming the
// control, a version, then the control's own fields, nothing after them. One place writes and
// checks it, so every control refuses a state that is not its own in the same way.

#include <QByteArray>
#include <QDataStream>

#include <functional>

namespace corvane::SavedState {

QByteArray write(quint32 magic, quint16 version, const std::function<void(QDataStream &)> &fields);
// Reads the framing and, through fields, the control's fields. False, with a warning naming what
// ("toolbox", "zoom bar"), when the bytes are not such a state, are damaged or have another
// version; the control then changes nothing.
bool read(const QByteArray &state, quint32 magic, quint16 version, const char *what,
          const std::function<void(QDataStream &)> &fields);

} // namespace corvane::SavedState
