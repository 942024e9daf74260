/*
 * Page group that, as each page is added, forwards selected signals from the page's dialog to the
 * group. For overhead dialogs it also wires point-request signals both ways, so a request or
 * cancellation from one dialog is broadcast to every overhead dialog in the group.
 */
#include <hestrel-overhead1/overheadPageGroup.h>

#include <hestrel-overhead1/overheadDialog.h>

#include <vorn-common-qt-gui1/hestrelDialog.h>
#include <vorn-common-qt-gui1/hestrelPage.h>

namespace hestrel::overhead {

overheadPageGroup_t::overheadPageGroup_t(QObject* parent) : vorn_common_qt_gui::hestrelPageGroup_t(parent) {}
overheadPageGroup_t::~overheadPageGroup_t() = default;

QAction* overheadPageGroup_t::addPage(vorn_common_qt_gui::hestrelPage_t* page) {
    QAction* action = hestrelPageGroup_t::addPage(page);
    QObject* dialog = page->dialog();
    // By signature, so that any page that has these signals relays them.
    const auto relay = [this, dialog](const char* signature, const char* signal) {
        // The signature must be normalized before lookup; skipping dialogs that lack the signal
        // avoids a failed connect and its runtime warning.
        if (dialog->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signature)) >= 0)
            connect(dialog, signal, this, signal);
    };
    relay("newAlertMessage(QString,unsigned)", SIGNAL(newAlertMessage(QString, unsigned)));
    relay("setMapCenter(lxgeodesy::coordLL_t)", SIGNAL(setMapCenter(lxgeodesy::coordLL_t)));
    auto* overhead = qobject_cast<overheadDialog_t*>(dialog);
    if (!overhead)
        return action;
    connect(overhead, &overheadDialog_t::projectConfigurationModified, this,
            &overheadPageGroup_t::projectConfigurationModified);
    connect(overhead, &overheadDialog_t::setPointRequest, this, &overheadPageGroup_t::setPointRequest);
    // The dialog's request goes up to the group and comes back down to every overhead dialog, so
    // one dialog starting a request fades all of them, itself included.
    connect(this, &overheadPageGroup_t::setPointRequest, overhead, &overheadDialog_t::handleSetPointRequest);
    connect(overhead, &overheadDialog_t::cancelPointRequest, this, &overheadPageGroup_t::cancelPointRequest);
    connect(this, &overheadPageGroup_t::cancelPointRequest, overhead, &overheadDialog_t::handleCancelPointRequest);
    // Whoever emits pointRequestPos ends the request in every overhead dialog.
    connect(this, &overheadPageGroup_t::pointRequestPos, overhead, &overheadDialog_t::receiveMapPoint);
    return action;
}

}
