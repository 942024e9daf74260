/*
 * Base dialog for overhead pages: a tool window whose project-settings hooks do nothing and whose
 * password checks go through unlockForChange. While a map point is being picked it turns fully
 * transparent, and an opacity below 1 is the only record that a request is active.
 */
#include <hestrel-overhead1/overheadDialog.h>

#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadSettings.h>

#include <QKeyEvent>

namespace hestrel::overhead {

overheadDialog_t::overheadDialog_t(hestrel::context_t* context, QWidget* parent)
    : hestrel::mainWindowDialog_t(context, parent) {
    // Floats above the overhead window, without minimise or maximise box, not resizable.
    setParent(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    adjustSize();
}

overheadDialog_t::~overheadDialog_t() = default;

void overheadDialog_t::saveProjectSettings(lxconfig::config_t&) {}
void overheadDialog_t::loadProjectSettings(lxconfig::config_t&) {}
void overheadDialog_t::useProjectDefaults() {}

bool overheadDialog_t::pointRequestActive() const { return windowOpacity() < 1.0; }

// Any received point ends the request and restores full opacity; the coordinate itself is not used
// here.
void overheadDialog_t::receiveMapPoint(const lxgeodesy::coordXY_t&) { handleCancelPointRequest(); }
void overheadDialog_t::handleSetPointRequest() { setWindowOpacity(0.0); }
void overheadDialog_t::handleCancelPointRequest() { setWindowOpacity(1.0); }

bool overheadDialog_t::checkPassword() { return unlockForChange(this); }

bool overheadDialog_t::authorize(QWidget* parent) { return unlockForChange(parent); }

void overheadDialog_t::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        event->ignore();
        vorn_common_qt_gui::hestrelDialog_t::keyPressEvent(event);
        return;
    }
    // Escape during a point request cancels it instead of closing the dialog.
    if (windowOpacity() < 1.0) {
        emit cancelPointRequest();
        handleCancelPointRequest();
        event->accept();
        return;
    }
    // Otherwise Escape hides the dialog, and the event is left unaccepted.
    hide();
    event->ignore();
}

}
