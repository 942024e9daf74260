/*
 * Base for the main window's dialogs: a hestrelDialog_t that also keeps the context pointer it was
 * built with.
 */
#include <hestrel1/mainWindowDialog.h>

namespace hestrel {

mainWindowDialog_t::mainWindowDialog_t(context_t* context, QWidget* parent)
    : vorn_common_qt_gui::hestrelDialog_t(parent), context_(context) {}

mainWindowDialog_t::~mainWindowDialog_t() = default;

context_t* mainWindowDialog_t::context() const { return context_; }

}
