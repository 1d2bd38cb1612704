// The merge dialog: the path of a source drink database, typed or browsed for, and the counts
// of the drinks that Merge added and of the duplicates it left alone.
#pragma once

#include "exchange/ExchangeDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace exchange {

struct MergeCounts;

class DrinkMerge : public ExchangeDialog
{
    Q_OBJECT
public:
    explicit DrinkMerge(app::Mixbook& mixbook);

    static constexpr int HelpTopic = 100;

    QLabel* mergeIcon;
    QLineEdit* Target;
    QLineEdit* Source;
    QPushButton* cmdBrowse;
    QLineEdit* txtAdded;
    QLineEdit* txtDup;
    QPushButton* OK;
    QPushButton* Cancel;

protected:
    // Esc is not bound to Cancel here.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void BrowseClick();
    void MergeClick();
    void ShowCounts(const MergeCounts& counts);
};

} // namespace exchange
