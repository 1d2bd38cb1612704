// The About box: the product name, the version and a picture, with a credits panel that its
// Thanks button shows and hides. Made at the first Help > About and kept, hidden, for the run.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace app {

class Mixbook;
class Panel3D;

class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(Mixbook& mixbook);

    QLabel* lblVer;
    Panel3D* Thanks;
    QPushButton* thanksButton;
    QPushButton* Done;

public slots:
    // The box has no close box and Esc does not close it: Done is the way out.
    void reject() override {}

private:
    void ToggleThanks();
};

} // namespace app
