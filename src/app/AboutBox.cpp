// The About box.
#include "app/AboutBox.h"

#include "app/Mixbook.h"
#include "art/Pictures.h"
#include "kit/Controls.h"
#include "kit/Layout.h"

#include <QPushButton>

namespace app {

namespace {

// Builds the About dialog once, in its constructor, as nested panels: outer holds inner and the
// two buttons, and inner holds the product labels, the picture and the credits. The credits panel
// lies over the rest of inner and starts hidden, so ToggleThanks swaps the two views by showing or
// hiding that panel alone. Every widget has a parent, so Qt frees them all with the box.
const QString kCredits =
    QStringLiteral("<p style='font-size:12pt'>Thanks to...</p>"
                   "<p>everyone who mixed, tasted and corrected the recipes in this book,</p>"
                   "<p>the friends who tried each new version at their own bar<br>"
                   "and told us what went wrong,</p>"
                   "<p>the bartenders who shared their measures and their tricks,</p>"
                   "<p>and to you, for keeping the recipe book going.</p>"
                   "<p>Cheers! And please drink responsibly.</p>");

QLabel* MakeCentredLabel(QWidget* parent, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(ProgramFont(8.25));
    return button;
}

} // namespace

AboutBox::AboutBox(Mixbook& mixbook)
    : QDialog(&mixbook, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Tapster for Windows"));
    setFont(ProgramFont(8.25, true));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    setFixedSize(TwipsToPixels(7935), TwipsToPixels(4215));

    auto* outer = new Panel3D(this);
    PlaceTwips(outer, 0, 0, 7932, 4212);
    auto* inner = new Panel3D(outer);
    PlaceTwips(inner, 120, 90, 7695, 3585);

    // The large font is given per label, because the box's own font is the small one set above.
    QLabel* product = MakeCentredLabel(inner, QStringLiteral("Tapster"), ProgramFont(24, true));
    product->setObjectName(QStringLiteral("ProductName"));
    QPalette blue = product->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    product->setPalette(blue);
    PlaceTwips(product, 120, 180, 3855, 555);
    lblVer = MakeCentredLabel(inner, QString(), ProgramFont(12, true));
    lblVer->setObjectName(QStringLiteral("lblVer"));
    PlaceTwips(lblVer, 120, 660, 3855, 375);

    auto* picture = new QLabel(inner);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The frame style and the place must be set before the picture is drawn, because contentsRect
    // below is the label's size less its frame.
    PlaceTwips(picture, 420, 1110, 3135, 2295);
    picture->setScaledContents(true);
    // Drawn at the size it is stretched to, so that the lines stay sharp.
    picture->setPixmap(RenderSvg(QStringLiteral(":/resources/about.svg"),
                                 picture->contentsRect().size(), Qt::white));

    // Made after the labels and the picture, so that it is stacked above its siblings in inner.
    // Its area, 60 to 7635 across and 60 to 3525 down, covers them all: the picture ends at 1110 +
    // 2295 = 3405.
    Thanks = new Panel3D(inner);
    Thanks->setObjectName(QStringLiteral("Thanks"));
    PlaceTwips(Thanks, 60, 60, 7575, 3465);
    Thanks->setAlignment(Qt::AlignCenter);
    Thanks->setWordWrap(true);
    Thanks->setText(kCredits);
    // Without this the credits would appear together with the box, since showing a parent shows
    // its children unless they were hidden explicitly.
    Thanks->hide();

    // The buttons belong to outer and start at 3720, below inner's end at 90 + 3585 = 3675, so the
    // credits never cover them.
    thanksButton = MakeButton(outer, QStringLiteral("Command1"), QStringLiteral("&Thanks to..."));
    PlaceTwips(thanksButton, 5205, 3720, 1290, 375);
    thanksButton->setDefault(true);
    Done = MakeButton(outer, QStringLiteral("Done"), QStringLiteral("&OK"));
    PlaceTwips(Done, 6600, 3720, 1212, 372);
    connect(thanksButton, &QPushButton::clicked, this, &AboutBox::ToggleThanks);
    // Goes to accept, because reject is overridden to do nothing and would leave the box open.
    connect(Done, &QPushButton::clicked, this, &QDialog::accept);

    // The load: only at the first opening, since the box is hidden and kept afterwards.
    CenterForm(this);
    lblVer->setText(QStringLiteral("Version 3.0u"));
}

void AboutBox::ToggleThanks()
{
    // isHidden tells only whether the panel itself was hidden, whatever the state of the box
    // around it. The box is kept, so credits left showing when it closes are there at the next
    // opening.
    const bool show = Thanks->isHidden();
    Thanks->setVisible(show);
    thanksButton->setText(show ? QStringLiteral("&Done") : QStringLiteral("&Thanks To..."));
}

} // namespace app
