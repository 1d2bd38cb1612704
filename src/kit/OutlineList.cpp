// The outline list over a QTreeView with a model of our own, so that a fill of many rows is
// one model reset rather than a signal per row.
#include "kit/OutlineList.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <stdexcept>

namespace app {

// The tree that the flat rows describe: each row's parent and its place under it.
class OutlineModel : public QAbstractItemModel
{
public:
    explicit OutlineModel(OutlineList& list) : QAbstractItemModel(&list), m_list(list) {}

    void BeginReset() { beginResetModel(); }
    void EndReset()
    {
        Rebuild();
        endResetModel();
    }

    // One top-level row coming at a top-level position, or a row without rows under it going;
    // the view keeps its state, and the tree is mended in place rather than built again.
    void BeginInsertTop(int position) { beginInsertRows(QModelIndex(), position, position); }
    void EndInsertTop(int row, int position)
    {
        if (!m_flat) {
            InsertTop(row, position);
            RenumberPersistent(row, 1);
        }
        endInsertRows();
    }
    void BeginRemoveLeaf(int row)
    {
        beginRemoveRows(IndexOf(Parent(row)), Position(row), Position(row));
    }
    void EndRemoveLeaf(int row)
    {
        if (!m_flat) {
            RemoveLeaf(row);
            RenumberPersistent(row, -1);
        }
        endRemoveRows();
    }
    int Position(int row) const { return m_flat ? row : m_position[row]; }
    int TopCount() const
    {
        return m_flat ? static_cast<int>(m_list.m_rows.size()) : static_cast<int>(m_top.size());
    }

    // A list where no row nests is its own tree: row i is top-level row i, and no arrays are
    // kept. Otherwise the children of every row lie in one array (each row's run from
    // m_firstChild), so that a long list costs a few arrays, not a list per row.
    void Rebuild()
    {
        const auto& rows = m_list.m_rows;
        const int n = static_cast<int>(rows.size());
        m_flat = true;
        for (int i = 0; i + 1 < n && m_flat; ++i)
            m_flat = rows[i + 1].indent <= rows[i].indent;
        if (m_flat) {
            for (auto* array : {&m_top, &m_parent, &m_position, &m_firstChild, &m_children})
                std::vector<int>().swap(*array);
            return;
        }
        m_top.clear();
        m_parent.assign(n, -1);
        m_position.assign(n, 0);
        m_firstChild.assign(n + 1, 0);
        std::vector<int> open; // the chain of rows that a deeper row can nest under
        for (int i = 0; i < n; ++i) {
            const int indent = rows[i].indent;
            while (!open.empty() && rows[open.back()].indent >= indent)
                open.pop_back();
            if (open.empty()) {
                m_position[i] = static_cast<int>(m_top.size());
                m_top.push_back(i);
            } else {
                m_parent[i] = open.back();
                m_position[i] = m_firstChild[open.back() + 1]++;
            }
            open.push_back(i);
        }
        // Counts to starts, then each child into its parent's run.
        for (int i = 0; i < n; ++i)
            m_firstChild[i + 1] += m_firstChild[i];
        m_children.assign(m_firstChild[n], 0);
        for (int i = 0; i < n; ++i) {
            if (m_parent[i] >= 0)
                m_children[m_firstChild[m_parent[i]] + m_position[i]] = i;
        }
    }

    QModelIndex IndexOf(int row) const
    {
        if (row < 0 || row >= static_cast<int>(m_list.m_rows.size()))
            return QModelIndex();
        return createIndex(Position(row), 0, static_cast<quintptr>(row));
    }
    int Parent(int row) const { return m_flat ? -1 : m_parent[row]; }
    int ChildCount(int row) const { return m_flat ? 0 : m_firstChild[row + 1] - m_firstChild[row]; }
    bool HasChildren(int row) const { return ChildCount(row) > 0; }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override
    {
        if (column != 0 || row < 0)
            return QModelIndex();
        if (!parent.isValid()) {
            if (row >= TopCount())
                return QModelIndex();
            return createIndex(row, 0, static_cast<quintptr>(m_flat ? row : m_top[row]));
        }
        const int owner = static_cast<int>(parent.internalId());
        if (row >= ChildCount(owner))
            return QModelIndex();
        return createIndex(row, 0, static_cast<quintptr>(m_children[m_firstChild[owner] + row]));
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid())
            return QModelIndex();
        return IndexOf(Parent(static_cast<int>(child.internalId())));
    }
    int rowCount(const QModelIndex& parent) const override
    {
        if (!parent.isValid())
            return TopCount();
        return ChildCount(static_cast<int>(parent.internalId()));
    }
    int columnCount(const QModelIndex&) const override { return 1; }
    // Rows without rows under them say so, which spares the view a lookup per row when it lays
    // out a long list.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!HasChildren(static_cast<int>(index.internalId())))
            flags |= Qt::ItemNeverHasChildren;
        return flags;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const auto& row = m_list.m_rows[index.internalId()];
        if (role == Qt::DisplayRole)
            return m_list.Text(row);
        if (role == Qt::DecorationRole) {
            if (row.picture == OutlineList::PictureLeaf)
                return m_list.m_leaf;
            return row.expanded ? m_list.m_open : m_list.m_closed;
        }
        return {};
    }
    void RowChanged(int row)
    {
        const QModelIndex index = IndexOf(row);
        emit dataChanged(index, index);
    }

private:
    // Row numbers from row on move one further (delta 1) or one back (delta -1).
    static void ShiftRows(std::vector<int>& rows, int row, int delta)
    {
        for (int& other : rows) {
            if (other >= row)
                other += delta;
        }
    }
    // The rows of a run (the top-level rows, or one row's children) from first on take their
    // places in it again.
    void SetPositions(const int* run, int first, int end)
    {
        for (int k = first; k < end; ++k)
            m_position[run[k]] = k;
    }

    // An index names its row by number. Qt moves the kept indexes under the changed parent to
    // their new places itself, but the rows after the change under other parents (a group
    // further down, held open by the view) keep their places and change their numbers.
    // The row that went (delta -1) is Qt's to drop.
    void RenumberPersistent(int row, int delta)
    {
        const QModelIndexList indexes = persistentIndexList();
        for (const QModelIndex& index : indexes) {
            const int id = static_cast<int>(index.internalId());
            if (id > row || (id == row && delta > 0))
                changePersistentIndex(index, createIndex(index.row(), index.column(),
                                                         static_cast<quintptr>(id + delta)));
        }
    }

    // The rows are in place: row is new, a top-level row at position, with nothing under it.
    void InsertTop(int row, int position)
    {
        ShiftRows(m_top, row, 1);
        ShiftRows(m_parent, row, 1);
        ShiftRows(m_children, row, 1);
        m_top.insert(m_top.begin() + position, row);
        m_parent.insert(m_parent.begin() + row, -1);
        m_position.insert(m_position.begin() + row, position);
        const int start = m_firstChild[row]; // an empty run where the next row's run begins
        m_firstChild.insert(m_firstChild.begin() + row, start);
        SetPositions(m_top.data(), position + 1, TopCount());
    }

    // The rows are in place: row, which had nothing under it, is gone.
    void RemoveLeaf(int row)
    {
        const int owner = m_parent[row];
        const int position = m_position[row];
        m_parent.erase(m_parent.begin() + row);
        m_position.erase(m_position.begin() + row);
        m_firstChild.erase(m_firstChild.begin() + row);
        if (owner < 0) {
            m_top.erase(m_top.begin() + position);
        } else {
            m_children.erase(m_children.begin() + m_firstChild[owner] + position);
            for (std::size_t k = owner + 1; k < m_firstChild.size(); ++k)
                --m_firstChild[k];
        }
        // The owner comes before its rows, so its number stays.
        ShiftRows(m_top, row, -1);
        ShiftRows(m_parent, row, -1);
        ShiftRows(m_children, row, -1);
        if (owner < 0)
            SetPositions(m_top.data(), position, TopCount());
        else
            SetPositions(m_children.data() + m_firstChild[owner], position, ChildCount(owner));
    }

    OutlineList& m_list;
    bool m_flat = true;
    std::vector<int> m_top;
    std::vector<int> m_parent;
    std::vector<int> m_position;
    std::vector<int> m_firstChild; // one more than rows: row i's children are the run up to i + 1
    std::vector<int> m_children;
};

OutlineList::OutlineList(QWidget* parent) : QTreeView(parent), m_model(new OutlineModel(*this))
{
    setModel(m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    setMouseTracking(true);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        m_rows[RowAt(index)].expanded = true;
        m_model->RowChanged(RowAt(index));
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        m_rows[RowAt(index)].expanded = false;
        m_model->RowChanged(RowAt(index));
    });
}

OutlineList::~OutlineList() = default;

int OutlineList::RowAt(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<int>(index.internalId()) : -1;
}

void OutlineList::OutOfRange()
{
    throw std::out_of_range("outline row index out of range");
}

void OutlineList::BeginChange()
{
    if (m_batchDepth++ == 0)
        m_model->BeginReset();
}

void OutlineList::EndChange()
{
    if (--m_batchDepth > 0)
        return;
    m_model->EndReset();
    bool grouped = false;
    for (int i = 0; i + 1 < ListCount() && !grouped; ++i)
        grouped = m_rows[i + 1].indent > m_rows[i].indent;
    setRootIsDecorated(grouped);
    m_syncing = true;
    for (int i = 0; i < ListCount(); ++i) {
        if (m_rows[i].expanded && m_model->HasChildren(i))
            setExpanded(m_model->IndexOf(i), true);
    }
    m_syncing = false;
    ShowSelection();
}

OutlineList::Batch::Batch(OutlineList& list) : m_list(list)
{
    m_list.BeginChange();
}

OutlineList::Batch::~Batch()
{
    m_list.EndChange();
}

OutlineList::Row OutlineList::NewRow(QUtf8StringView text)
{
    Row row;
    row.start = m_text.size();
    row.length = static_cast<int>(text.size());
    m_text.append(text.data(), text.size());
    return row;
}

QString OutlineList::Text(const Row& row) const
{
    return QString::fromUtf8(m_text.constData() + row.start, row.length);
}

void OutlineList::Clear()
{
    BeginChange();
    m_rows.clear();
    m_text.clear();
    m_listIndex = -1;
    EndChange();
}

void OutlineList::AddItem(const QString& text)
{
    AddItemUtf8(QUtf8StringView(text.toUtf8()));
}

void OutlineList::AddItemUtf8(QUtf8StringView text)
{
    InsertRow(ListCount(), text);
}

void OutlineList::AddItem(const QString& text, int index)
{
    if (index < 0 || index > ListCount())
        OutOfRange();
    InsertRow(index, QUtf8StringView(text.toUtf8()));
}

// A new row nests under nothing; unless it goes before a row that would then nest under it,
// the view gets one inserted row instead of a whole new list.
void OutlineList::InsertRow(int index, QUtf8StringView text)
{
    const bool single = m_batchDepth == 0 && (index == ListCount() || m_rows[index].indent == 1);
    const int position = !single                ? 0
                         : index == ListCount() ? m_model->TopCount()
                                                : m_model->Position(index);
    if (single) {
        m_syncing = true;
        m_model->BeginInsertTop(position);
    } else {
        BeginChange();
    }
    m_rows.insert(m_rows.begin() + index, NewRow(text));
    if (m_listIndex >= index)
        ++m_listIndex;
    if (single) {
        m_model->EndInsertTop(index, position);
        m_syncing = false;
    } else {
        EndChange();
    }
}

// A row with no rows under it leaves without changing where any other row nests (the row
// after it is no deeper, so it nested under nothing that row held open), and the view gets
// one removed row instead of a whole new list.
void OutlineList::RemoveItem(int index)
{
    CheckIndex(index);
    const bool single = m_batchDepth == 0 && !HasSubItems(index);
    if (single) {
        m_syncing = true;
        m_model->BeginRemoveLeaf(index);
    } else {
        BeginChange();
    }
    m_rows.erase(m_rows.begin() + index);
    if (m_listIndex == index)
        m_listIndex = -1;
    else if (m_listIndex > index)
        --m_listIndex;
    if (single) {
        m_model->EndRemoveLeaf(index);
        // The view moves its current row to a neighbour; here the selection goes with its row.
        if (m_listIndex < 0)
            selectionModel()->clear();
        m_syncing = false;
    } else {
        EndChange();
    }
}

QString OutlineList::List(int index) const
{
    CheckIndex(index);
    return Text(m_rows[index]);
}

void OutlineList::SetListIndex(int index)
{
    if (index != -1)
        CheckIndex(index);
    m_listIndex = index;
    if (m_batchDepth == 0)
        ShowSelection();
}

void OutlineList::ShowSelection()
{
    m_syncing = true;
    const QModelIndex index = m_model->IndexOf(m_listIndex);
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    m_syncing = false;
}

int OutlineList::Indent(int index) const
{
    CheckIndex(index);
    return m_rows[index].indent;
}

void OutlineList::SetIndent(int index, int level)
{
    CheckIndex(index);
    BeginChange();
    m_rows[index].indent = std::max(1, level);
    EndChange();
}

int OutlineList::PictureType(int index) const
{
    CheckIndex(index);
    return m_rows[index].picture;
}

void OutlineList::SetPictureType(int index, int type)
{
    CheckIndex(index);
    m_rows[index].picture = type;
    if (m_batchDepth == 0)
        m_model->RowChanged(index);
}

bool OutlineList::Expand(int index) const
{
    CheckIndex(index);
    return m_rows[index].expanded;
}

void OutlineList::SetExpand(int index, bool expanded)
{
    CheckIndex(index);
    m_rows[index].expanded = expanded;
    if (m_batchDepth == 0) {
        m_syncing = true;
        setExpanded(m_model->IndexOf(index), expanded);
        m_syncing = false;
        m_model->RowChanged(index);
    }
}

void OutlineList::SetNodePictures(const QPixmap& closed, const QPixmap& open, const QPixmap& leaf)
{
    m_closed = closed;
    m_open = open;
    m_leaf = leaf;
    viewport()->update();
}

bool OutlineList::event(QEvent* event)
{
    // Ctrl+C belongs to the window's Copy to Clipboard, not to copying a row's text.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->ignore();
        return true;
    }
    return QTreeView::event(event);
}

void OutlineList::mousePressEvent(QMouseEvent* event)
{
    // A press on the open/close mark left of the text toggles the group itself: no click.
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    m_mouseDown = !index.isValid() || point.x() >= visualRect(index).left();
    QTreeView::mousePressEvent(event);
}

void OutlineList::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    const bool wasDown = m_mouseDown;
    m_mouseDown = false;
    if (wasDown && event->button() == Qt::LeftButton)
        emit Click();
}

void OutlineList::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove();
    QTreeView::mouseMoveEvent(event);
}

void OutlineList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        if (m_listIndex >= 0)
            emit Click();
        return;
    }
    QTreeView::keyPressEvent(event);
}

// Moving onto a drink row with the keys shows it, as a click would; moving onto a group row
// recounts, and group rows open and close with the arrow keys instead of a click's toggle.
void OutlineList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (m_syncing)
        return;
    m_listIndex = RowAt(current);
    if (m_mouseDown || m_listIndex < 0)
        return;
    if (HasSubItems(m_listIndex))
        emit GroupRowSelected();
    else
        emit Click();
}

// The selected row is the highlighted one: a click below the rows drops the highlight, and a
// click on the row that was current before brings it back without moving the current row.
void OutlineList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    if (m_syncing)
        return;
    const QModelIndexList highlighted = selectionModel()->selectedIndexes();
    m_listIndex = highlighted.isEmpty() ? -1 : RowAt(highlighted.front());
}

} // namespace app
