#pragma once

#include "GridColumnFilter.h"

#include <QFrame>

class QListWidget;
class QListWidgetItem;

namespace torvel {

// The drop-down list of a column's filter button: "(All)", "(Custom...)",
// "(Blanks)", "(NonBlanks)" and the values present in the column, each with
// a check mark; checking values filters to the checked ones at once.
class GridFilterPopup : public QFrame {
    Q_OBJECT
public:
    enum class Entry { All, Custom, Blanks, NonBlanks, Value };

    GridFilterPopup(const QStringList& values, const GridColumnFilter* current, QWidget* parent);

    QListWidget* list() const { return m_list; }
    QListWidgetItem* valueItem(const QString& text) const;
    QListWidgetItem* entryItem(Entry entry) const;

signals:
    void filterChosen(const torvel::GridColumnFilter& filter);
    void filterCleared();
    void customRequested();

private:
    void itemClicked(QListWidgetItem* item);
    void applyCheckedValues();

    QListWidget* m_list;
};

} // namespace torvel
