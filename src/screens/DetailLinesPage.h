#pragma once

#include "widgets/GridSourceModel.h"

#include <QWidget>
#include <functional>

class QToolButton;
class QVBoxLayout;

namespace torvel {

class DataGrid;
class DetailLinesModel;
class TableCursor;

// A detail grid edited in place over the lines of the master record, with its
// add-line (upper) and remove-line (lower) buttons at its right edge. The
// buttons start disabled: the screen puts them in its edit-state set. Add
// runs the page's add step (an empty line by default) and puts the focus in
// the grid when a line was added; remove deletes the current line, or drops
// the one being inserted, and does nothing on an empty list.
class DetailLinesPage : public QWidget {
    Q_OBJECT
public:
    struct Names {
        QString page;
        QString grid;
        QString add;
        QString remove;
        // prefix + pageSuffix, prefix + "Grid", prefix + "AddBtn", prefix + "RemoveBtn".
        static Names withPrefix(const QString& prefix, const QString& pageSuffix);
    };
    // Text buttons "+" and "-" with tool tips, or the standard new and trash pictures.
    enum class ButtonFace { Text, Picture };

    DetailLinesPage(TableCursor& lines, const Names& names, const QList<GridSourceModel::Column>& columns,
                    ButtonFace face, QWidget* parent = nullptr);

    DataGrid* grid() const { return m_grid; }
    DetailLinesModel* model() const { return m_model; }
    QToolButton* addButton() const { return m_add; }
    QToolButton* removeButton() const { return m_remove; }

    // Replaces the empty line by the screen's own way to add (a lookup first,
    // for instance); the step says whether a line was added.
    void setAddStep(std::function<bool()> step) { m_addStep = std::move(step); }
    // One more button in the column at the right, at index (0 is above add).
    void insertButton(int index, QToolButton* button);
    // Makes a column a drop-down of the names its lookup field reads, storing the code.
    void setLookupColumn(const QString& lookupField);

private:
    void addLine();
    void removeLine();

    TableCursor& m_lines;
    std::function<bool()> m_addStep;
    DetailLinesModel* m_model;
    DataGrid* m_grid;
    QToolButton* m_add;
    QToolButton* m_remove;
    QVBoxLayout* m_buttons;
};

} // namespace torvel
