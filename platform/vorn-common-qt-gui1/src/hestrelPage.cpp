#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/hestrelDialog.h>

namespace vorn_common_qt_gui {

hestrelPage_t::hestrelPage_t(const QString& title, hestrelDialog_t* dialog, QObject* parent)
    : QObject(parent), title_(title), dialog_(dialog) {}

hestrelPage_t::~hestrelPage_t() = default;

const QString& hestrelPage_t::title() const { return title_; }
hestrelDialog_t* hestrelPage_t::dialog() const { return dialog_; }

void hestrelPage_t::show() {
    if (!dialog_)
        return;
    dialog_->updateUi();
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

}
