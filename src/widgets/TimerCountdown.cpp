/*
 * Implements AlertCountdown on a single-shot QTimer whose timeout emits expired. start restarts
 * the timer with the new length, and stop cancels it.
 */
#include "TimerCountdown.h"

namespace torvel {

TimerCountdown::TimerCountdown(QObject* parent) : AlertCountdown(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AlertCountdown::expired);
}

void TimerCountdown::start(std::chrono::milliseconds length) { m_timer.start(length); }

void TimerCountdown::stop() { m_timer.stop(); }

} // namespace torvel
