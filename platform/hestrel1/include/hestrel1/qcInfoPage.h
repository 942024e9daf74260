#pragma once

#include <hestrel1/mainWindowDialog.h>

class QLabel;

namespace hestrel::qc {

// A quality-control page that shows what the engine reports for the
// configured devices, or says that nothing has been reported yet.
class qcInfoPage_t : public mainWindowDialog_t {
    Q_OBJECT
public:
    qcInfoPage_t(context_t* context, const QString& name, const QString& title, const QString& emptyText,
                 QWidget* parent = nullptr);
    ~qcInfoPage_t() override;

    void updateUi() override;
    QString statusText() const;

private:
    QLabel* status_;
    QString emptyText_;
};

}
