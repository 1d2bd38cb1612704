// The printer seam for tests: a printer with pages of a chosen size that records every printer
// choice, orientation, text, picture, new page and end of document, for layouts to be read back
// or compared with golden files. Text is measured in the real fonts, as the real printer does.
#pragma once

#include "print/Printer.h"

#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <vector>

namespace testing_support {

class RecordingPrinter : public print::Printer
{
public:
    struct Call
    {
        enum Kind { ChoosePrinter, Orientation, Text, Picture, NewPage, EndDoc } kind;
        int page;      // the page it was drawn on
        QString text;  // the text, the picture's name, the printer or orientation
        QRectF inches; // text: its position; picture: its rectangle
        int fontSize = 0;
        bool bold = false;
    };

    // Installs itself as the current printer for the lifetime of the object. The printable area
    // is given for portrait pages; landscape swaps it.
    explicit RecordingPrinter(QStringList devices = {QStringLiteral("Recorder")},
                              QSizeF portraitInches = QSizeF(8.0, 10.5));
    ~RecordingPrinter() override;

    QStringList Printers() const override { return m_devices; }
    QString DeviceName() const override { return m_devices.value(m_current); }
    void SetPortraitInches(QSizeF inches) { m_portrait = inches; }

    // How a picture is named in the log; others show as "picture WxH".
    void NamePicture(const QPixmap& picture, const QString& name);
    // Drawing this text fails as a broken printer would.
    QString failOnText;
    // Ending the document fails with this description, as on a queue that refuses the job.
    QString refuseDocument;

    std::vector<Call> calls;
    // Every call as one line: "text 0.750 1.234 10 bold \"Gin\"", "picture Glasses(39) ...".
    QStringList Log() const;
    // The texts in the order they were printed, on one page or (0) on every page.
    std::vector<Call> Texts(int page = 0) const;
    QStringList TextsOf(int page = 0) const;
    int Count(Call::Kind kind) const;

protected:
    void ChoosePrinter(int index) override;
    void ApplyOrientation(print::Orientation orientation) override;
    QSizeF PrintableInches(print::Orientation orientation) const override;
    void BeginDocument() override {}
    void DrawText(double x, double y, const QString& text, const QFont& font) override;
    void DrawPicture(const QPixmap& picture, const QRectF& inches) override;
    void EjectPage() override;
    void EndDocument() override;

private:
    QStringList m_devices;
    int m_current = 0;
    QSizeF m_portrait;
    QHash<qint64, QString> m_pictureNames;
};

} // namespace testing_support
