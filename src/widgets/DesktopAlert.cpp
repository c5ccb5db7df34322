/*
 * A frameless, always-on-top notice that never takes focus, shown 16 pixels in from the
 * bottom-right of the available area on its parent's screen, or the primary screen. An
 * AlertCountdown owned by the alert closes it when it expires. A click closes it at once. Hiding
 * it for any reason stops the countdown and emits closed. popup builds one that deletes itself on
 * close.
 */
#include "DesktopAlert.h"

#include "TimerCountdown.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace torvel {

namespace {
constexpr int screenMargin = 16;
constexpr int alertWidth = 320;
} // namespace

DesktopAlert::DesktopAlert(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowDoesNotAcceptFocus),
      m_title(new QLabel(this)), m_text(new QLabel(this))
{
    // Together with WindowDoesNotAcceptFocus, showing the alert leaves the user's focus where it
    // was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("DesktopAlert"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);

    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_text->setWordWrap(true);
    m_title->setObjectName(QStringLiteral("AlertTitle"));
    m_text->setObjectName(QStringLiteral("AlertText"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 12);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    setFixedWidth(alertWidth);

    // A TimerCountdown is the default; setCountdown can replace it later.
    setCountdown(new TimerCountdown);
}

DesktopAlert* DesktopAlert::popup(const QString& title, const QString& text, QWidget* parent,
                                  std::chrono::milliseconds timeout)
{
    auto* alert = new DesktopAlert(parent);
    // Closing deletes the alert, whether it closes by timeout or by a click, so the returned
    // pointer must not be used after that.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setTitle(title);
    alert->setText(text);
    alert->setTimeout(timeout);
    alert->showAlert();
    return alert;
}

// Takes effect the next time the countdown starts; a countdown already running keeps its old
// timeout.
void DesktopAlert::setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

void DesktopAlert::setCountdown(AlertCountdown* countdown)
{
    // The alert owns the countdown: the old one is deleted and the new one is parented to the
    // alert.
    delete m_countdown;
    m_countdown = countdown;
    m_countdown->setParent(this);
    connect(m_countdown, &AlertCountdown::expired, this, &QWidget::close);
    // A countdown swapped in while the alert is visible starts at once with the full timeout.
    if (isVisible()) {
        m_countdown->start(m_timeout);
    }
}

void DesktopAlert::setTitle(const QString& title) { m_title->setText(title); }

QString DesktopAlert::title() const { return m_title->text(); }

void DesktopAlert::setText(const QString& text) { m_text->setText(text); }

QString DesktopAlert::text() const { return m_text->text(); }

void DesktopAlert::showAlert()
{
    // The size is fixed before placing, because the position is computed from the height the
    // wrapped text needs.
    adjustSize();
    placeOnScreen();
    show();
    raise();
    m_countdown->start(m_timeout);
}

QScreen* DesktopAlert::targetScreen() const
{
    if (parentWidget() && parentWidget()->screen()) {
        return parentWidget()->screen();
    }
    return QGuiApplication::primaryScreen();
}

void DesktopAlert::placeOnScreen()
{
    const QScreen* screen = targetScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // QRect right() and bottom() are the last pixel, hence the +1. With an area 1920 wide, an
    // alert 320 wide gets x = 1919 - 320 - 16 + 1 = 1584, so its right edge ends 16 pixels from
    // the screen edge.
    move(area.right() - width() - screenMargin + 1, area.bottom() - height() - screenMargin + 1);
}

void DesktopAlert::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    close();
}

void DesktopAlert::hideEvent(QHideEvent* event)
{
    m_countdown->stop();
    QWidget::hideEvent(event);
    // closed follows every hide, whether from a click, the countdown or the caller.
    emit closed();
}

} // namespace torvel
