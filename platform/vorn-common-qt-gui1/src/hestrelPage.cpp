/*
 * One titled page, either a hestrelDialog_t or any widget, which can be brought to the front or
 * hidden. For a dialog page the dialog also refreshes its contents when shown. The page deletes
 * the widget only when it was handed a widget with no parent.
 */
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/hestrelDialog.h>

namespace vorn_common_qt_gui {

hestrelPage_t::hestrelPage_t(const QString& title, hestrelDialog_t* dialog, QObject* parent)
    : QObject(parent), title_(title), dialog_(dialog), widget_(dialog) {}

hestrelPage_t::hestrelPage_t(const QString& title, QWidget* widget, QObject* parent)
    : QObject(parent), title_(title), widget_(widget), ownsWidget_(widget && !widget->parent()) {
    if (widget_)
        widget_->setWindowTitle(title.endsWith(QLatin1String("...")) ? title.chopped(3) : title);
}

hestrelPage_t::~hestrelPage_t() {
    if (ownsWidget_ && widget_)
        delete widget_.data();
}

const QString& hestrelPage_t::title() const { return title_; }
hestrelDialog_t* hestrelPage_t::dialog() const { return dialog_; }
QWidget* hestrelPage_t::widget() const { return widget_; }

void hestrelPage_t::show() {
    if (!widget_)
        return;
    widget_->show();
    // Refreshed once shown: a page may load what it shows only while visible.
    if (dialog_)
        dialog_->updateUi();
    widget_->raise();
    widget_->activateWindow();
}

void hestrelPage_t::hide() {
    if (widget_)
        widget_->hide();
}

}
