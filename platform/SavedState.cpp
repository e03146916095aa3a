/*
 * Writes and reads a control's state as one stream of magic, version and fields, where the
 * caller's callback handles the fields in the same order both ways.
 */
#include "SavedState_p.h"

#include "Logging_p.h"

#include <QIODevice>

namespace corvane::SavedState {

QByteArray write(quint32 magic, quint16 version, const std::function<void(QDataStream &)> &fields)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << magic << version;
    fields(out);
    return blob;
}

bool read(const QByteArray &state, quint32 magic, quint16 version, const char *what,
          const std::function<void(QDataStream &)> &fields)
{
    QDataStream in(state);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 readMagic = 0;
    quint16 readVersion = 0;
    in >> readMagic >> readVersion;
    // This runs before any check, so the callback may meet foreign bytes and should fill
    // temporaries, applied only once read() returns true.
    fields(in);
    // The stream keeps its first error, so one test covers all reads.
    if (in.status() != QDataStream::Ok || !in.atEnd() || readMagic != magic) {
        qCWarning(lcControls).noquote() << what << "state not restored: not a" << what << "state";
        return false;
    }
    if (readVersion != version) {
        qCWarning(lcControls).noquote() << what << "state not restored: version" << readVersion << "is unknown";
        return false;
    }
    return true;
}

} // namespace corvane::SavedState
