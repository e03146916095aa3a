#include "SavedState_p.h"

#include "Logging_p.h"

#include <QIODevice>

namespace corvane::SavedState {

QByteArray write(const Frame &frame, const std::function<void(QDataStream &)> &fields)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setVersion(frame.stream);
    out << frame.magic;
    if (frame.wideVersion)
        out << frame.version;
    else
        out << quint16(frame.version);
    fields(out);
    return blob;
}

Reader::Reader(const QByteArray &state, const Frame &frame) : m_in(state)
{
    m_in.setVersion(frame.stream);
    m_in >> m_magic;
    if (frame.wideVersion) {
        m_in >> m_version;
    } else {
        quint16 version = 0;
        m_in >> version;
        m_version = version;
    }
    if (!ok() || m_magic != frame.magic)
        m_framing = Framing::NotOurs;
    else
        m_framing = m_version == frame.version ? Framing::Ours : Framing::OtherVersion;
}

bool read(const QByteArray &state, const Frame &frame, const char *what,
          const std::function<void(QDataStream &)> &fields)
{
    Reader reader(state, frame);
    fields(reader.stream());
    // Fields that do not fit say "not ours" before a version does: a state of another version
    // may well have other fields.
    if (!reader.ok() || !reader.atEnd() || reader.framing() == Reader::Framing::NotOurs) {
        qCWarning(lcControls).noquote() << what << "state not restored: not a" << what << "state";
        return false;
    }
    if (reader.framing() == Reader::Framing::OtherVersion) {
        qCWarning(lcControls).noquote() << what << "state not restored: version" << reader.version() << "is unknown";
        return false;
    }
    return true;
}

} // namespace corvane::SavedState
