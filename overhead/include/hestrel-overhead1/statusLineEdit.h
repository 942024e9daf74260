#pragma once
// A read-only bold status field on a transparent background that shortens a
// text too long for it; alert displays recolour it with style sheets.

#include <hestrel1/truncatedLineEdit.h>

namespace hestrel::overhead {

class statusLineEdit_t : public hestrel::truncatedLineEdit_t {
    Q_OBJECT
public:
    explicit statusLineEdit_t(QWidget* parent = nullptr);
    ~statusLineEdit_t() override;
};

}
