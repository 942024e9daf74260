#pragma once

#include <QObject>
#include <QPointer>

class QDialog;

namespace vorn_common_qt_gui {

// A page made on a dialog that is shown on demand. The page owns a dialog
// that has no parent and deletes it with itself; a dialog with a parent
// belongs to that parent. GUI thread only.
class dialogPage_t : public QObject {
    Q_OBJECT
public:
    explicit dialogPage_t(QDialog* dialog, QObject* parent = nullptr);
    ~dialogPage_t() override;

    QDialog* dialog() const;

public slots:
    // Brings the dialog up, in front.
    void show();
    void hide();

private:
    QPointer<QDialog> dialog_;
};

}
