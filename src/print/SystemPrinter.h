// The real printer: the platform's installed printers, drawn on with QPainter; a machine without
// a printer gets a "PDF file" device that asks where to write each document.
#pragma once

#include "print/Printer.h"

#include <QPainter>
#include <memory>

class QPrinter;

namespace print {

class SystemPrinter final : public Printer
{
public:
    // installedPrinters false offers the "PDF file" device alone, whatever the machine has.
    explicit SystemPrinter(bool installedPrinters = true);
    ~SystemPrinter() override;

    QStringList Printers() const override { return m_devices; }
    QString DeviceName() const override { return m_devices.value(m_current); }

protected:
    void ChoosePrinter(int index) override;
    void ApplyOrientation(Orientation orientation) override;
    QSizeF PrintableInches(Orientation orientation) const override;
    QFontMetricsF Metrics(const QFont& font) const override;
    double DotsPerInch() const override;

    void BeginDocument() override;
    void DrawText(double x, double y, const QString& text, const QFont& font) override;
    void DrawPicture(const QPixmap& picture, const QRectF& inches) override;
    void EjectPage() override;
    void EndDocument() override;

private:
    bool IsPdfFile() const;
    void MakeDevice();

    QStringList m_devices;
    int m_current = 0;
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
};

inline const QString kPdfFileDevice = QStringLiteral("PDF file");

} // namespace print
