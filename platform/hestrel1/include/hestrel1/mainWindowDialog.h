#pragma once

#include <vorn-common-qt-gui1/hestrelDialog.h>

namespace hestrel {

class context_t;

// A page of the main window that knows the monitor context.
class mainWindowDialog_t : public vorn_common_qt_gui::hestrelDialog_t {
    Q_OBJECT
public:
    mainWindowDialog_t(context_t* context, QWidget* parent = nullptr);
    ~mainWindowDialog_t() override;

    context_t* context() const;

private:
    context_t* context_;
};

}
