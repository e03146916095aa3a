#pragma once
// Frees a reader that waits on one of the pipes: after a grace time it opens them for writing
// and closes them again, so the reader sees an empty file. A test that needed it failed; it does
// not hang.

#include <QFile>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace corvane::test {

class PipeWatchdog
{
public:
    explicit PipeWatchdog(QStringList pipes) : m_pipes(std::move(pipes))
    {
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            if (m_stop.wait_for(lock, std::chrono::seconds(2), [this] { return m_stopped; }))
                return;
            while (!m_stop.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stopped; }))
                for (const QString &pipe : std::as_const(m_pipes)) {
                    const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) { // someone reads it
                        ::close(fd);
                        m_fired = true;
                    }
                }
        });
    }
    ~PipeWatchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_stop.notify_all();
        m_thread.join();
    }
    bool fired() const { return m_fired; }

private:
    QStringList m_pipes;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopped = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

} // namespace corvane::test
