#pragma once

#include <hestrel1/mainWindowDialog.h>

namespace hestrel::fixes {

// The list of fixes, newest last, with deleting.
class dlgFixes_t : public mainWindowDialog_t {
    Q_OBJECT
public:
    dlgFixes_t(context_t* context, QWidget* parent = nullptr);
    ~dlgFixes_t() override;

    void updateUi() override;
    int rowCount() const;

private:
    struct private_t;
    private_t* d;
};

}
