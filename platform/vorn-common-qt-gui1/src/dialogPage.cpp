/*
 * Wraps a QDialog as a page that can be raised and activated or hidden; it does nothing once the
 * dialog is gone, and it deletes the dialog at destruction only when that dialog has no Qt parent.
 */
#include <vorn-common-qt-gui1/dialogPage.h>

#include <QDialog>

namespace vorn_common_qt_gui {

dialogPage_t::dialogPage_t(QDialog* dialog, QObject* parent) : QObject(parent), dialog_(dialog) {}

dialogPage_t::~dialogPage_t() {
    if (dialog_ && !dialog_->parent())
        delete dialog_.data();
}

QDialog* dialogPage_t::dialog() const { return dialog_; }

void dialogPage_t::show() {
    if (!dialog_)
        return;
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void dialogPage_t::hide() {
    if (dialog_)
        dialog_->hide();
}

}
