#pragma once

#include "AlertCountdown.h"

#include <QTimer>

namespace torvel {

// The alert's wait on a single-shot timer.
class TimerCountdown : public AlertCountdown {
    Q_OBJECT

public:
    explicit TimerCountdown(QObject* parent = nullptr);

    void start(std::chrono::milliseconds length) override;
    void stop() override;

private:
    QTimer m_timer;
};

} // namespace torvel
