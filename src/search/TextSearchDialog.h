// The text search dialogs: one template, built four times as NameSearch, IngSearch,
// DescSearch and SearchAllFields.
#pragma once

#include "search/TextSearch.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace app {
class Mixbook;
}

namespace search {

class TextSearchDialog : public QDialog
{
    Q_OBJECT
public:
    int HelpTopic() const { return m_form.helpTopic; }

protected:
    TextSearchDialog(app::Mixbook& mixbook, const TextSearchForm& form);
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void Search();

    app::Mixbook& m_mixbook;
    const TextSearchForm& m_form;
    QLineEdit* SearchText;
    QRadioButton* MatchAll;
    QPushButton* OK;
};

// Each search is a type of its own, so that the main window keeps one of each.
class NameSearch : public TextSearchDialog
{
    Q_OBJECT
public:
    explicit NameSearch(app::Mixbook& mixbook) : TextSearchDialog(mixbook, kNameSearch) {}
};

class IngSearch : public TextSearchDialog
{
    Q_OBJECT
public:
    explicit IngSearch(app::Mixbook& mixbook) : TextSearchDialog(mixbook, kIngSearch) {}
};

class DescSearch : public TextSearchDialog
{
    Q_OBJECT
public:
    explicit DescSearch(app::Mixbook& mixbook) : TextSearchDialog(mixbook, kDescSearch) {}
};

class SearchAllFields : public TextSearchDialog
{
    Q_OBJECT
public:
    explicit SearchAllFields(app::Mixbook& mixbook) : TextSearchDialog(mixbook, kSearchAllFields) {}
};

} // namespace search
