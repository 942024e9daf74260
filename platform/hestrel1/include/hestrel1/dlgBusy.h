#pragma once

#include <QDialog>

namespace hestrel {

// A small box that tells the operator what the console is busy with.
class dlgBusy_t : public QDialog {
    Q_OBJECT
public:
    explicit dlgBusy_t(QWidget* parent = nullptr);
    ~dlgBusy_t() override;

    QString text() const;

public slots:
    // Shows (or updates) the box and lets it paint at once.
    void showWithText(const QString& text);

private:
    struct private_t;
    private_t* d;
};

}
