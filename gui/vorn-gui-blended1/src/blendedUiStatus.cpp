/*
 * Shows the status of the blended solution: a combo picks one of eight solution pages held in a
 * stacked widget, and a label shows the status time. Each page gets the device and adds its title
 * to the combo in stack order, so combo index i selects stacked page i. The time label is
 * refreshed whenever the device emits statusUpdated and shows the no-data string while there is no
 * device or no valid status.
 */
#include <vorn-gui-blended1/blendedUiStatus.h>
#include <vorn-gui-blended1/courseStatusWidget.h>
#include <vorn-gui-blended1/headingStatusWidget.h>
#include <vorn-gui-blended1/heaveStatusWidget.h>
#include <vorn-gui-blended1/heightStatusWidget.h>
#include <vorn-gui-blended1/pitchStatusWidget.h>
#include <vorn-gui-blended1/positionStatusWidget.h>
#include <vorn-gui-blended1/rollStatusWidget.h>
#include <vorn-gui-blended1/speedStatusWidget.h>

#include <vorn-common-qt1/displayStrings.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace vorn_common_qt_gui {

struct blendedUiStatus_t::private_t {
    QPointer<vorn_common_qt::remoteBlendedDevice_t> device;
    QComboBox* solutionCombo = nullptr;
    QLabel* timeLabel = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    // The solution pages in stack order; entry i is the page behind combo item i.
    QList<solutionStatusWidget_t*> pages;
};

blendedUiStatus_t::blendedUiStatus_t(vorn_common_qt::remoteBlendedDevice_t* device) : d(new private_t) {
    d->device = device;
    setObjectName(QStringLiteral("blendedUiStatus"));
    setWindowTitle(tr("Form"));
    resize(879, 473);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Blended Solution Status"), this);
    group->setObjectName(QStringLiteral("statusGroup"));
    auto* grid = new QGridLayout(group);
    auto* solutionTitle = new QLabel(tr("Solution:"), group);
    solutionTitle->setObjectName(QStringLiteral("solutionTitleLabel"));
    d->solutionCombo = new QComboBox(group);
    d->solutionCombo->setObjectName(QStringLiteral("solutionCombo"));
    auto* timeTitle = new QLabel(tr("Status Time:"), group);
    timeTitle->setObjectName(QStringLiteral("timeTitlelabel"));
    d->timeLabel = new QLabel(QStringLiteral("--"), group);
    d->timeLabel->setObjectName(QStringLiteral("timeLabel"));
    d->stackedWidget = new QStackedWidget(group);
    d->stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    grid->addWidget(solutionTitle, 0, 0);
    grid->addWidget(d->solutionCombo, 0, 1);
    grid->addWidget(timeTitle, 1, 0);
    grid->addWidget(d->timeLabel, 1, 1);
    grid->addWidget(d->stackedWidget, 2, 0, 1, 2);
    layout->addWidget(group);
    // The pages are made without a parent; addWidget reparents each one to the stacked widget,
    // which then owns it.
    for (solutionStatusWidget_t* page :
         std::initializer_list<solutionStatusWidget_t*>{new positionStatusWidget_t, new headingStatusWidget_t,
                                                        new rollStatusWidget_t, new pitchStatusWidget_t,
                                                        new heaveStatusWidget_t, new courseStatusWidget_t,
                                                        new speedStatusWidget_t, new heightStatusWidget_t})
        d->stackedWidget->addWidget(page);

    // Combo items are added only for pages that pass the cast, so combo and stack indices match
    // only while every stacked page is a solutionStatusWidget_t.
    for (int i = 0; i < d->stackedWidget->count(); ++i) {
        if (auto* page = qobject_cast<solutionStatusWidget_t*>(d->stackedWidget->widget(i))) {
            // Each page is given the same device, which may be null.
            page->setDevice(device);
            d->solutionCombo->addItem(page->title());
            d->pages.append(page);
        }
    }
    // Changing the combo switches the visible page.
    connect(d->solutionCombo, &QComboBox::currentIndexChanged, this, &blendedUiStatus_t::updateSolution);
    if (device)
        connect(device, &vorn_common_qt::remoteBlendedDevice_t::statusUpdated, this, &blendedUiStatus_t::updateStatus);
    // The first calls show the current time or the no-data string and display the page chosen by
    // the combo, which is its first item.
    updateStatus();
    updateSolution();
}

blendedUiStatus_t::~blendedUiStatus_t() { delete d; }

QComboBox* blendedUiStatus_t::solutionCombo() const { return d->solutionCombo; }
QLabel* blendedUiStatus_t::timeLabel() const { return d->timeLabel; }
// Returns a copy of the list; the pages themselves remain owned by the stacked widget.
QList<solutionStatusWidget_t*> blendedUiStatus_t::solutionPages() const { return d->pages; }

void blendedUiStatus_t::updateSolution() { d->stackedWidget->setCurrentIndex(d->solutionCombo->currentIndex()); }

void blendedUiStatus_t::updateStatus() {
    // A null QPointer covers a device destroyed after construction as well as none given.
    if (!d->device || !d->device->statusValid()) {
        d->timeLabel->setText(vorn_common_qt::NoDataString);
        return;
    }
    // The fractional part is dropped before formatting, so a time of 1234.7 is shown as 1234.
    d->timeLabel->setText(vorn_common_qt::utcString(std::trunc(d->device->status().time)));
}

}
