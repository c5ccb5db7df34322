#pragma once

#include "widgets/DataLabel.h"
#include "widgets/DatasetActions.h"

#include <QAction>
#include <QStringList>
#include <QToolButton>
#include <QtTest>

namespace torvel::test {

// A record entry screen shown on a data fixture (one with `module`), with the
// tool buttons whose enabled state follows the record.
template <typename DataFixture, typename Screen>
struct EntryScreenFixture : DataFixture {
    EntryScreenFixture(QStringList recordButtons, const QString& level, const QStringList& rows)
        : DataFixture(level, rows), buttons(std::move(recordButtons)), screen(*this->module)
    {
        screen.show();
    }

    // The record buttons that are enabled, in the order they were named.
    QStringList enabledButtons() const
    {
        QStringList enabled;
        for (const QString& name : buttons) {
            auto* button = screen.template findChild<QToolButton*>(name);
            if (!button) {
                qFatal("no button %s", qPrintable(name));
            }
            if (button->isEnabled()) {
                enabled << name;
            }
        }
        return enabled;
    }
    void trigger(DatasetActions::Kind kind) { screen.actions().action(kind)->trigger(); }
    void click(const QString& button)
    {
        QTest::mouseClick(screen.template findChild<QToolButton*>(button), Qt::LeftButton);
    }
    QString shown(const QString& label) const { return screen.template findChild<DataLabel*>(label)->text(); }

    QStringList buttons;
    Screen screen;
};

// The data table of an edit-state test: each way into an edit (start) and out
// of it (end), as DatasetActions::Kind values.
inline void addEditCycleRows()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("insert, post") << int(DatasetActions::Kind::Insert) << int(DatasetActions::Kind::Post);
    QTest::newRow("insert, cancel") << int(DatasetActions::Kind::Insert) << int(DatasetActions::Kind::Cancel);
    QTest::newRow("edit, post") << int(DatasetActions::Kind::Edit) << int(DatasetActions::Kind::Post);
    QTest::newRow("edit, cancel") << int(DatasetActions::Kind::Edit) << int(DatasetActions::Kind::Cancel);
}

} // namespace torvel::test
