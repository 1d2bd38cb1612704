// The sorted list box.
#include "lists/SortedList.h"

#include <QStringListModel>
#include <algorithm>

namespace lists {

// Keeps the rows of a string model in SortsBefore order, which the binary search and the merge
// rely on, so new rows must come in through AddItem or AddItems. Adding or removing a single row
// changes the model in place; bulk changes replace the whole string list, which resets the model
// and drops the selection and the current row. The Move methods hand row texts to another list and
// then remove them here.
SortedList::SortedList(QWidget* parent) : QListView(parent), m_model(new QStringListModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    // Rows carry hidden text after many blanks; the list shows their start, never "...".
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit DoubleClick(); });
}

bool SortedList::SortsBefore(const QString& a, const QString& b)
{
    // Case decides only between texts that are otherwise equal: "Gin" comes before "gin", as G has
    // the lower code. Without this second step, such rows would stay in whatever order they were
    // added.
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

void SortedList::AddItem(const QString& text)
{
    const QStringList rows = m_model->stringList();
    const int at = static_cast<int>(std::upper_bound(rows.begin(), rows.end(), text, SortsBefore) -
                                    rows.begin());
    m_model->insertRows(at, 1);
    m_model->setData(m_model->index(at), text);
}

void SortedList::AddItems(QStringList texts)
{
    if (texts.isEmpty())
        return;
    // Rows from the main list come in its order, which is nearly always this one already.
    if (!std::is_sorted(texts.begin(), texts.end(), SortsBefore))
        std::stable_sort(texts.begin(), texts.end(), SortsBefore);
    QStringList rows = m_model->stringList();
    const auto middle = rows.size();
    rows += texts;
    // Both halves are sorted by now, so one merge is enough: B, D and A, C become A, B, C, D.
    std::inplace_merge(rows.begin(), rows.begin() + middle, rows.end(), SortsBefore);
    m_model->setStringList(rows);
}

void SortedList::RemoveItem(int index)
{
    m_model->removeRows(index, 1);
}

void SortedList::RemoveItems(QList<int> rows)
{
    if (rows.isEmpty())
        return;
    if (rows.size() == 1) {
        RemoveItem(rows.front());
        return;
    }
    std::sort(rows.begin(), rows.end());
    QStringList kept;
    const QStringList all = m_model->stringList();
    kept.reserve(all.size() - rows.size());
    auto next = rows.cbegin();
    // Rows 3 and 1 of A, B, C, D are sorted to 1, 3 and leave A, C. A repeated number would hold
    // next back, and the later rows would not be removed.
    for (int i = 0; i < all.size(); ++i) {
        if (next != rows.cend() && *next == i)
            ++next;
        else
            kept << all[i];
    }
    m_model->setStringList(kept);
}

void SortedList::Clear()
{
    m_model->setStringList({});
}

QString SortedList::List(int index) const
{
    return m_model->index(index).data().toString();
}

int SortedList::ListCount() const
{
    return m_model->rowCount();
}

QStringList SortedList::Items() const
{
    return m_model->stringList();
}

int SortedList::ListIndex() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SortedList::SetListIndex(int index)
{
    // NoUpdate moves the focus row and leaves the selection as it was.
    selectionModel()->setCurrentIndex(m_model->index(index), QItemSelectionModel::NoUpdate);
}

bool SortedList::Selected(int index) const
{
    return selectionModel()->isSelected(m_model->index(index));
}

void SortedList::SetSelected(int index, bool selected)
{
    selectionModel()->select(m_model->index(index), selected ? QItemSelectionModel::Select
                                                             : QItemSelectionModel::Deselect);
}

QList<int> SortedList::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    // The selection model promises no row order, so the rows are sorted here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SortedList::MoveRowsTo(const QList<int>& rows, SortedList& to)
{
    QStringList moved;
    moved.reserve(rows.size());
    for (int row : rows)
        moved << List(row);
    // The texts are read before either list changes. The target must be another list: adding to
    // this one would shift the rows that are to be removed.
    to.AddItems(moved);
    RemoveItems(rows);
}

void SortedList::MoveCurrentTo(SortedList& to)
{
    const int current = ListIndex();
    if (current < 0)
        return;
    to.AddItem(List(current));
    RemoveItem(current);
}

void SortedList::MoveAllTo(SortedList& to)
{
    to.AddItems(Items());
    Clear();
}

} // namespace lists
