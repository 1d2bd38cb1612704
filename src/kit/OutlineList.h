// The outline list: rows of text in one flat, indexed sequence, where a row nests under the
// row above it with a smaller indent. Group rows (rows with rows under them) open and close.
// Selecting a row from the program raises no Click; only the user's clicks do.
#pragma once

#include <QPixmap>
#include <QTreeView>
#include <memory>
#include <vector>

namespace app {

class OutlineModel;

class OutlineList : public QTreeView
{
    Q_OBJECT
public:
    enum PictureType { PictureClosed = 0, PictureOpen = 1, PictureLeaf = 2 };

    explicit OutlineList(QWidget* parent = nullptr);
    ~OutlineList() override;

    void Clear();
    void AddItem(const QString& text);
    // The same from UTF-8, as the database hands out text: a fill of many rows copies bytes
    // and makes no string per row.
    void AddItemUtf8(QUtf8StringView text);
    // Inserts a top-level row before row index (at the end when index is the row count).
    void AddItem(const QString& text, int index);
    void RemoveItem(int index);
    QString List(int index) const;
    int ListCount() const { return static_cast<int>(m_rows.size()); }
    // The selected row, -1 for none. Setting it raises no Click.
    int ListIndex() const { return m_listIndex; }
    void SetListIndex(int index);
    int Indent(int index) const;
    void SetIndent(int index, int level);
    int PictureType(int index) const;
    void SetPictureType(int index, int type);
    bool Expand(int index) const;
    void SetExpand(int index, bool expanded);
    // Inline, as the counter asks it of every row of a long list.
    bool HasSubItems(int index) const
    {
        CheckIndex(index);
        return index + 1 < ListCount() && m_rows[index + 1].indent > m_rows[index].indent;
    }
    void SetNodePictures(const QPixmap& closed, const QPixmap& open, const QPixmap& leaf);

    // Collects the changes of a whole fill into one refresh of the view.
    class Batch
    {
    public:
        explicit Batch(OutlineList& list);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        OutlineList& m_list;
    };

signals:
    // The user's click anywhere in the list, on a row or on the blank part below the rows.
    void Click();
    // The user's keys selected a group row; onto a drink row they raise Click instead.
    void GroupRowSelected();
    void MouseMove();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    friend class OutlineModel;
    // A row's text lies in m_text, so that a long list is one buffer rather than a string
    // per row, and clearing it frees one block.
    struct Row
    {
        qsizetype start = 0;
        int length = 0;
        int indent = 1;
        int picture = PictureClosed;
        bool expanded = false;
    };

    Row NewRow(QUtf8StringView text);
    void InsertRow(int index, QUtf8StringView text);
    QString Text(const Row& row) const;
    void CheckIndex(int index) const
    {
        if (index < 0 || index >= ListCount())
            OutOfRange();
    }
    [[noreturn]] static void OutOfRange();
    void BeginChange();
    void EndChange();
    void ShowSelection();
    int RowAt(const QModelIndex& index) const;

    std::vector<Row> m_rows;
    QByteArray m_text; // the rows' texts in UTF-8, one after another
    OutlineModel* m_model;
    QPixmap m_closed, m_open, m_leaf;
    int m_listIndex = -1;
    int m_batchDepth = 0;
    bool m_syncing = false;
    bool m_mouseDown = false;
};

} // namespace app
