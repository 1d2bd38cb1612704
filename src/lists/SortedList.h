// A list box that keeps its rows sorted (letter case not counting), as the liquor cabinet's
// and the shopping list's lists do, over a string model so that long lists fill at once.
#pragma once

#include <QListView>

class QStringListModel;

namespace lists {

class SortedList : public QListView
{
    Q_OBJECT
public:
    explicit SortedList(QWidget* parent = nullptr);

    // Each row lands where it sorts.
    void AddItem(const QString& text);
    void AddItems(QStringList texts);
    void RemoveItem(int index);
    // Removes these rows (any order, no repeats).
    void RemoveItems(QList<int> rows);
    void Clear();

    QString List(int index) const;
    int ListCount() const;
    QStringList Items() const;

    // The current row (the focus row), -1 for none.
    int ListIndex() const;
    void SetListIndex(int index);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    // The selected rows, from the first.
    QList<int> SelectedRows() const;

    // Moves rows to another list, where they land as it sorts them.
    void MoveRowsTo(const QList<int>& rows, SortedList& to);
    void MoveSelectedTo(SortedList& to) { MoveRowsTo(SelectedRows(), to); }
    // The current row; nothing without one.
    void MoveCurrentTo(SortedList& to);
    void MoveAllTo(SortedList& to);

    static bool SortsBefore(const QString& a, const QString& b);

signals:
    void DoubleClick();

private:
    QStringListModel* m_model;
};

} // namespace lists
