#pragma once
// The "Live Mode" page: shows whether the overhead view runs on live data or
// in simulation and lets the operator switch, behind the settings lock. The
// mode itself is owned by overheadSettings_t. GUI thread only.

#include <hestrel-overhead1/overheadDialog.h>

class QComboBox;
class QLabel;

namespace hestrel::overhead {

class dlgToggleMode_t : public overheadDialog_t {
    Q_OBJECT
public:
    dlgToggleMode_t(hestrel::context_t* context, QWidget* parent);
    ~dlgToggleMode_t() override;

    QLabel* modeLabel() const;
    QComboBox* modeCombo() const;

public slots:
    void submit();

private slots:
    void updateMode();
    void reset();

private:
    struct private_t;
    private_t* d;
};

}
