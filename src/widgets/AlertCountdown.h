#pragma once

#include <QObject>

#include <chrono>

namespace torvel {

// The wait after which a desktop alert goes by itself. The alert runs it on a
// timer (TimerCountdown); a test puts in one it ends itself, so showing,
// restarting and expiring are checked in order without waiting on the clock.
class AlertCountdown : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts the wait, or starts it again from its full length.
    virtual void start(std::chrono::milliseconds length) = 0;
    virtual void stop() = 0;

signals:
    void expired();
};

} // namespace torvel
