#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

class QToolButton;

namespace torvel {

class DataGrid;

// A colour column of a DataGrid: each cell shows a swatch of its colour; its
// editor is a button that opens the colour dialog (through the Prompter).
// How a colour is stored is the column's own: the codec turns the stored
// value into a colour (an invalid one for none) and back.
class GridColorColumn : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Codec {
        std::function<QColor(const QVariant&)> decode;
        std::function<QVariant(const QColor&)> encode;
    };

    GridColorColumn(DataGrid& grid, Codec codec);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void chooseColor(QToolButton* editor, const QPersistentModelIndex& index);
    static void showColor(QToolButton* editor, const QColor& color);

    DataGrid& m_grid;
    Codec m_codec;
};

} // namespace torvel
