/*
 * Dialog that edits a position source configuration through a page chosen by source type.
 * setNewSource prepares a blank configuration for a type. setSource loads an existing source and
 * follows it, so that the dialog closes if the source is destroyed. submit builds the
 * configuration from the page, then either applies it to the followed source or adds it to the
 * device's blender as a new source. setDevice should come before setType, because each new page is
 * given the device when it is created.
 */
#include <vorn-gui-blended1/positionSourceConfigDialog.h>

#include <vorn-gui-blended1/blendedSourceConfigDialog.h>
#include <vorn-gui-blended1/positionSourceConfigWidget.h>
#include <vorn-gui-blended1/positionSourceConfigWidgetFactory.h>
#include <vorn-gui-blended1/sourceConfigWidget.h>

#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-message-blended1/blendedPositionSource.h>
#include <vorn-message-blended1/positionBlender.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using vorn_common_qt::blendedPositionSource_t;
using vorn_common_qt::blendedPositionSourceConfig_t;

struct positionSourceConfigDialog_t::private_t {
    // Starting at None means the first real type always builds a page.
    vorn_common_qt::blendedPositionSourceType_t type = vorn_common_qt::blendedPositionSourceNone;
    positionSourceConfigWidget_t* page = nullptr;
    QPointer<vorn_common_qt::remoteBlendedDevice_t> device;
    QPointer<blendedPositionSource_t> source;
    QObject* followed = nullptr;   // identity; the guarded pointer is null by the time destroyed arrives
    QWidget* typeSpecificArea = nullptr;
    QPushButton* ok = nullptr;
};

positionSourceConfigDialog_t::positionSourceConfigDialog_t(QWidget* parent) : QDialog(parent), d(new private_t) {
    d->typeSpecificArea = new QWidget(this);
    d->typeSpecificArea->setObjectName(QStringLiteral("typeSpecificArea"));
    auto* areaLayout = new QVBoxLayout(d->typeSpecificArea);
    areaLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    areaLayout->setContentsMargins(0, 0, 0, 0);
    QDialogButtonBox* box = buildEditorDialog(this, QStringLiteral("positionSourceConfigDialog"), tr("Configure Position Source"),
                                              {d->typeSpecificArea}, QDialogButtonBox::Cancel);
    d->ok = box->addButton(tr("OK"), QDialogButtonBox::ActionRole);
    connect(d->ok, &QPushButton::clicked, this, &positionSourceConfigDialog_t::submit);
}

positionSourceConfigDialog_t::~positionSourceConfigDialog_t() { delete d; }

positionSourceConfigWidget_t* positionSourceConfigDialog_t::page() const { return d->page; }
QPushButton* positionSourceConfigDialog_t::okButton() const { return d->ok; }

void positionSourceConfigDialog_t::setDevice(vorn_common_qt::remoteBlendedDevice_t* device) { d->device = device; }

void positionSourceConfigDialog_t::setType(vorn_common_qt::blendedPositionSourceType_t type) {
    // An unchanged type keeps the current page and its field contents; callers then overwrite them
    // through setConfig.
    if (type == d->type)
        return;
    delete d->page;
    d->type = type;
    // The factory returns null for None or unknown types, which leaves the dialog without a page,
    // and submit then does nothing.
    d->page = positionSourceConfigWidgetFactory_t::instance().createWidget(type);
    if (d->page) {
        d->page->setDevice(d->device);
        d->typeSpecificArea->layout()->addWidget(d->page);
        d->page->show();   // a page added while the dialog is open stays hidden otherwise
    }
}

// Drops the link to any followed source, so a later destruction of that source no longer reaches
// this dialog.
void positionSourceConfigDialog_t::unfollow() {
    if (d->followed)
        disconnect(d->followed, nullptr, this, nullptr);
    d->followed = nullptr;
    d->source = nullptr;
}

void positionSourceConfigDialog_t::setNewSource(vorn_common_qt::blendedPositionSourceType_t type,
                                                const std::set<unsigned>& excludedPorts) {
    // Any previously edited source is released first, so submit adds a new source instead of
    // overwriting the old one.
    unfollow();
    setType(type);
    if (d->page)
        d->page->sourceConfigWidget()->setExcludedDevices(excludedPorts);
    std::unique_ptr<blendedPositionSourceConfig_t> config(
        vorn_common_qt::blendedPositionSourceConfigFactory_t::instance().createConfig(type));
    if (config && d->page)
        d->page->setConfig(*config);
}

void positionSourceConfigDialog_t::setSource(blendedPositionSource_t* source, const std::set<unsigned>& excludedPorts) {
    unfollow();
    if (!source)
        return;
    d->source = source;
    d->followed = source;
    // If the source is destroyed while it is being edited, handleSourceDestroyed closes the
    // dialog.
    connect(source, &QObject::destroyed, this, &positionSourceConfigDialog_t::handleSourceDestroyed);
    setType(source->positionSourceType());
    if (!d->page)
        return;
    // The source's own port is removed from the exclusions, so its current port stays selectable.
    std::set<unsigned> ports = excludedPorts;
    ports.erase(source->portId());
    d->page->sourceConfigWidget()->setExcludedDevices(ports);
    d->page->setConfig(source->config());
}

void positionSourceConfigDialog_t::submit() {
    if (!d->page)
        return;
    vorn_common_qt_gui::errorText_t errors;
    std::unique_ptr<blendedPositionSourceConfig_t> config(d->page->createConfig(errors));
    // Validation errors are reported and the dialog stays open for correction.
    if (!config) {
        errors.report(this);
        return;
    }
    // When followed is set but the guarded source is already null, the source has gone. Nothing is
    // written, rather than adding it again as a new source.
    if (d->source)
        d->source->setConfig(*config);
    else if (!d->followed && d->device)
        d->device->positionBlender()->addSource(*config);
    accept();
}

void positionSourceConfigDialog_t::handleSourceDestroyed() {
    // Only the destruction of the source currently followed counts; a signal from a source
    // followed earlier is ignored.
    if (!d->followed || sender() != d->followed)
        return;
    unfollow();
    hide();
}
