#pragma once

#include "AccessArea.h"

#include <QString>
#include <array>

namespace torvel {

// Who logged in and what they may change, fixed at login for the whole run.
// A value without setters: the start-up keeps the one the login produced and
// lends it out as const.
class LoginSession {
public:
    using Levels = std::array<QString, AccessAreaCount>;

    LoginSession() = default;   // nobody logged in: every level empty
    LoginSession(QString userName, QString password, Levels levels)
        : m_userName(std::move(userName)), m_password(std::move(password)), m_levels(std::move(levels))
    {
    }

    // As typed in the login window, not as stored in the user table.
    const QString& userName() const { return m_userName; }
    const QString& password() const { return m_password; }
    const QString& level(AccessArea area) const { return m_levels[static_cast<int>(area)]; }

    const QString& workOrdersLevel() const { return level(AccessArea::WorkOrders); }
    const QString& workshopControlLevel() const { return level(AccessArea::WorkshopControl); }
    const QString& operationsPlanLevel() const { return level(AccessArea::OperationsPlan); }
    const QString& workCentersLevel() const { return level(AccessArea::WorkCenters); }

    // Only these two spellings open the user maintenance.
    bool isAdministrator() const
    {
        return m_userName == QLatin1String("Admin") || m_userName == QLatin1String("admin");
    }

private:
    QString m_userName;
    QString m_password;
    Levels m_levels;
};

} // namespace torvel
