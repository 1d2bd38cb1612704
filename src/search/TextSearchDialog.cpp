// The text search dialog: its controls, its activation, F1, and OK's search.
#include "search/TextSearchDialog.h"

#include "app/HelpCommands.h"
#include "app/ListSearch.h"
#include "app/Mixbook.h"
#include "art/Pictures.h"
#include "kit/Commands.h"
#include "kit/Controls.h"
#include "kit/Layout.h"
#include "kit/Platform.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace search {

// The window flags include no close box, so the dialog is left through OK, Cancel or Escape.
// m_form is set before the body runs because BuildControls and HelpTopic() depend on it.
TextSearchDialog::TextSearchDialog(app::Mixbook& mixbook, const TextSearchForm& form)
    : QDialog(&mixbook, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_mixbook(mixbook), m_form(form)
{
    setObjectName(form.name);
    setWindowTitle(form.caption);
    setFont(app::ProgramFont(8.25));
    BuildControls();
    setFixedSize(app::TwipsToPixels(form.width), app::TwipsToPixels(form.height));
    app::CenterForm(this);
    app::InstallHelpKey(this, mixbook, HelpTopic());
}

void TextSearchDialog::BuildControls()
{
    // Added to the top of every control under the note. For the search of all fields it is 60, so
    // the text box stands at 720 instead of 660.
    const int shift = m_form.belowNoteShift;

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setFrameStyle(QFrame::Box | QFrame::Plain);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(
        app::RenderSvg(QStringLiteral(":/resources/search.svg"), QSize(33, 30), Qt::transparent));
    app::PlaceTwips(image, 120, 60, 555, 510);

    auto* note = new QLabel(m_form.note, this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    app::PlaceTwips(note, 780, 60, 3255, m_form.noteHeight);

    SearchText = new QLineEdit(this);
    SearchText->setObjectName(QStringLiteral("SearchText"));
    // QLineEdit otherwise cuts its text at 32767 characters.
    SearchText->setMaxLength(app::kNoLengthLimit);
    app::PlaceTwips(SearchText, 120, 660 + shift, 2472, 312);
    note->setBuddy(SearchText);

    OK = new QPushButton(QStringLiteral("&OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    // As the default button, OK also answers Enter in the text box.
    OK->setDefault(true);
    app::PlaceTwips(OK, m_form.buttonsLeft, 660 + shift, 1215, 375);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    app::PlaceTwips(cancel, m_form.buttonsLeft, 1140 + shift, 1215, 375);

    auto* options = new app::Panel3D(this);
    options->setObjectName(QStringLiteral("Panel3D2"));
    app::PlaceTwips(options, 120, 1140 + shift, 2475, 675);
    // The two option buttons share this panel as parent, which makes them exclude each other, so
    // testing MatchAll alone is enough to know the choice.
    MatchAll = new QRadioButton(QStringLiteral("Match all instances"), options);
    MatchAll->setObjectName(QStringLiteral("MatchAll"));
    MatchAll->setChecked(true);
    app::PlaceTwips(MatchAll, 120, 60, 2232, 252);
    auto* matchFirst = new QRadioButton(QStringLiteral("Match first letters only"), options);
    matchFirst->setObjectName(QStringLiteral("MatchFirst"));
    app::PlaceTwips(matchFirst, 120, 360, 2232, 252);

    auto* hint = new QLabel(QStringLiteral("Press F1 for Help"), this);
    hint->setObjectName(QStringLiteral("Label2"));
    hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    app::PlaceTwips(hint, 2700, 1560 + shift, 1395, 375);

    // The order differs from the order of creation, where the note, the panel and its buttons come
    // in between: text, OK, Cancel, then the match options.
    setTabOrder(SearchText, OK);
    setTabOrder(OK, cancel);
    setTabOrder(cancel, MatchAll);
    connect(OK, &QPushButton::clicked, this, &TextSearchDialog::Search);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Each showing starts with an empty text box that has the focus. The match option is not reset, so
// a reused dialog keeps the last choice.
void TextSearchDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SearchText->clear();
    SearchText->setFocus();
}

// Builds the pattern from the controls, opens the form's query for the current layout and runs it
// on the drink list. Only a successful search closes the dialog.
void TextSearchDialog::Search()
{
    app::RunGuarded(this, [this] {
        app::BusyPointer busy;
        if (!m_mixbook.m_db)
            return;
        auto query = OpenTextSearch(*m_mixbook.m_db, m_form, m_mixbook.m_sViewMode,
                                    SearchPattern(SearchText->text(), MatchAll->isChecked()));
        // Without a database or a query for the view mode, the dialog stays open and the typed
        // text is kept.
        if (!query)
            return;
        const bool found = app::RunListSearch(m_mixbook, *query);
        // The pointer is restored before the result is acted on, so both outcomes below leave the
        // user with the normal one.
        busy.Restore();
        // An unsuccessful search empties the box and leaves exec() running, so another text can be
        // tried at once.
        if (!found) {
            SearchText->clear();
            return;
        }
        // Ends exec(); the menu handler that opened the dialog then calls SetDrinkIndex().
        accept();
    });
}

} // namespace search
