#pragma once

#include <QWidget>

#include <chrono>

class QLabel;
class QScreen;

namespace torvel {

class AlertCountdown;

// A small notification that pops up by itself near the bottom-right corner of
// the screen, never takes the focus from the window the user types in, and
// goes away after a few seconds (or at once when clicked).
class DesktopAlert : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultTimeout{5000};

    explicit DesktopAlert(QWidget* parent = nullptr);

    // Shows an alert that deletes itself when it goes away.
    static DesktopAlert* popup(const QString& title, const QString& text, QWidget* parent = nullptr,
                               std::chrono::milliseconds timeout = defaultTimeout);

    void setTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds timeout() const { return m_timeout; }
    // Replaces the wait (a timer unless replaced) and takes it over; an alert
    // on screen starts the new one from its full timeout.
    void setCountdown(AlertCountdown* countdown);

    void setTitle(const QString& title);
    QString title() const;
    void setText(const QString& text);
    QString text() const;

    // Shows the alert at its place (again, when it is showing) and restarts the countdown.
    void showAlert();

signals:
    void closed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeOnScreen();
    QScreen* targetScreen() const;

    QLabel* m_title;
    QLabel* m_text;
    AlertCountdown* m_countdown = nullptr;
    std::chrono::milliseconds m_timeout = defaultTimeout;
};

} // namespace torvel
