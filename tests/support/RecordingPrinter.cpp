// The recording printer.
#include "RecordingPrinter.h"

namespace testing_support {

namespace {

// Turns the printing of the code under test into a list of Call records, each stamped with the
// page current at that moment, and reads the list back as text lines, filtered texts or counts.
// The constructor installs the object as the printer and the destructor uninstalls it. Two public
// strings, set by the test beforehand, make a text or the end of the document fail.
QString Inches(double value)
{
    return QString::number(value, 'f', 3);
}

} // namespace

RecordingPrinter::RecordingPrinter(QStringList devices, QSizeF portraitInches)
    : m_devices(std::move(devices)), m_portrait(portraitInches)
{
    print::InstallPrinter(this);
}

RecordingPrinter::~RecordingPrinter()
{
    print::InstallPrinter(nullptr);
}

void RecordingPrinter::NamePicture(const QPixmap& picture, const QString& name)
{
    // The cache key is shared by copies of a pixmap until one is modified, so the name also holds
    // for a copy passed to DrawPicture, but not for the same image loaded anew.
    m_pictureNames.insert(picture.cacheKey(), name);
}

void RecordingPrinter::ChoosePrinter(int index)
{
    // Set before the record is made, because DeviceName reads m_current. An index outside the list
    // gives an empty name.
    m_current = index;
    calls.push_back({Call::ChoosePrinter, Page(), DeviceName(), {}});
}

void RecordingPrinter::ApplyOrientation(print::Orientation orientation)
{
    calls.push_back({Call::Orientation,
                     Page(),
                     orientation == print::Orientation::Landscape ? QStringLiteral("landscape")
                                                                  : QStringLiteral("portrait"),
                     {}});
}

QSizeF RecordingPrinter::PrintableInches(print::Orientation orientation) const
{
    // Swapping the sides turns the default 8 by 10.5 inches into 10.5 by 8.
    return orientation == print::Orientation::Landscape ? m_portrait.transposed() : m_portrait;
}

void RecordingPrinter::DrawText(double x, double y, const QString& text, const QFont& font)
{
    // The throw comes before the push, so a failed text leaves no record. An empty failOnText
    // matches nothing, not even an empty text.
    if (!failOnText.isEmpty() && text == failOnText)
        throw print::PrintError(482, QStringLiteral("Printer error"));
    calls.push_back({Call::Text, Page(), text, QRectF(x, y, 0, 0), font.pointSize(), font.bold()});
}

void RecordingPrinter::DrawPicture(const QPixmap& picture, const QRectF& inches)
{
    const QString name = m_pictureNames.value(
        picture.cacheKey(),
        QStringLiteral("picture %1x%2").arg(picture.width()).arg(picture.height()));
    calls.push_back({Call::Picture, Page(), name, inches});
}

void RecordingPrinter::EjectPage()
{
    calls.push_back({Call::NewPage, Page(), {}, {}});
}

void RecordingPrinter::EndDocument()
{
    // Recorded before the refusal is thrown, so the log shows the end of the document even when
    // the job fails.
    calls.push_back({Call::EndDoc, Page(), {}, {}});
    if (!refuseDocument.isEmpty())
        throw print::PrintError(482, refuseDocument);
}

QStringList RecordingPrinter::Log() const
{
    QStringList lines;
    for (const Call& call : calls) {
        switch (call.kind) {
        case Call::ChoosePrinter:
            lines << QStringLiteral("printer \"%1\"").arg(call.text);
            break;
        case Call::Orientation:
            lines << QStringLiteral("orientation ") + call.text;
            break;
        case Call::Text:
            // The printed text goes in with the last arg call, which fills %4 and %5 in one pass,
            // so a "%1" inside the text stays as it is.
            lines << QStringLiteral("text %1 %2 %3%4 \"%5\"")
                         .arg(Inches(call.inches.x()), Inches(call.inches.y()))
                         .arg(call.fontSize)
                         .arg(call.bold ? QStringLiteral(" bold") : QString(), call.text);
            break;
        case Call::Picture:
            lines << QStringLiteral("picture %1 %2 %3 %4 %5")
                         .arg(call.text, Inches(call.inches.x()), Inches(call.inches.y()),
                              Inches(call.inches.width()), Inches(call.inches.height()));
            break;
        case Call::NewPage:
            lines << QStringLiteral("new page");
            break;
        case Call::EndDoc:
            lines << QStringLiteral("end of document");
            break;
        }
    }
    return lines;
}

std::vector<RecordingPrinter::Call> RecordingPrinter::Texts(int page) const
{
    std::vector<Call> texts;
    for (const Call& call : calls) {
        if (call.kind == Call::Text && (page == 0 || call.page == page))
            texts.push_back(call);
    }
    return texts;
}

QStringList RecordingPrinter::TextsOf(int page) const
{
    QStringList texts;
    for (const Call& call : Texts(page))
        texts << call.text;
    return texts;
}

int RecordingPrinter::Count(Call::Kind kind) const
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [kind](const Call& call) { return call.kind == kind; }));
}

} // namespace testing_support
