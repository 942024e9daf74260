/*
 * Builds the LBL status page and keeps it current: message lamps in the left column, with the
 * position and status summaries stacked on the right. The lamps are driven by a messageLights_t
 * given the device and the three lamp labels made by buildForm, so buildForm has to run first. A
 * one-second timer calls update, which hands the data timestamp and the device, null once it is
 * gone, to both summaries.
 */
#include <vorn-gui-lbl1/lblUiStatus.h>

#include <vorn-message-lbl1/remoteLblDevice.h>

#include <vorn-common-qt-gui1/messageLights.h>
#include <vorn-common-qt-gui1/targetPositionSummaryWidget.h>
#include <vorn-common-qt-gui1/targetStatusSummaryWidget.h>
#include <vorn-common-qt1/timestamp.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

using namespace vorn_common_qt;

namespace vorn_common_qt_gui {

struct lblUiStatus_t::private_t {
    QPointer<remoteLblDevice_t> device;
    messageLights_t* lights = nullptr;
    // Held by value, so it stops and is destroyed with the struct when the destructor deletes d.
    QTimer timer;
    // Filled by buildForm in row order and read by the constructor in the same order.
    QLabel* lightLabels[3] = {};
    targetPositionSummaryWidget_t* posSummary = nullptr;
    targetStatusSummaryWidget_t* statusSummary = nullptr;
};

lblUiStatus_t::lblUiStatus_t(remoteLblDevice_t* device) : d(new private_t)
{
    d->device = device;
    buildForm();
    // The lamps carry the device's raw message kinds: 0 ATS ASCII, 1 PSIMLBP, 2 other NMEA.
    d->lights = new messageLights_t(device, this);
    for (unsigned id = 0; id < 3; ++id)
        d->lights->addLight(id, d->lightLabels[id]);
    connect(&d->timer, &QTimer::timeout, this, &lblUiStatus_t::update);
    d->timer.setInterval(1000);
    // No update runs in the constructor, so the summaries keep their initial state until the first
    // timeout.
    d->timer.start();
}

lblUiStatus_t::~lblUiStatus_t() { delete d; }

messageLights_t* lblUiStatus_t::lights() const { return d->lights; }

void lblUiStatus_t::buildForm()
{
    setObjectName(QStringLiteral("lblUiStatus"));
    setWindowTitle(QStringLiteral("Form"));
    resize(607, 344);
    setBaseSize(523, 434);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    auto* lightGroup = new QGroupBox(tr("Messages"), this);
    lightGroup->setObjectName(QStringLiteral("lightGroup"));
    auto* lightGrid = new QGridLayout(lightGroup);
    lightGrid->setObjectName(QStringLiteral("gridLayout_4"));
    const struct {
        const char* light;
        const char* title;
        const char* text;
    } rows[3] = {{"atsAsciiLightLabel", "atsAsciiTitleLabel", "ATS ASCII"},
                 {"psimLbpLightLabel", "psimLbpTitleLabel", "PSIMLBP"},
                 {"otherNmeaLightLabel", "otherNmeaTitleLabel", "Other NMEA"}};
    // Each row makes a lamp label showing -- in column 0 and its title in column 1.
    for (int r = 0; r < 3; ++r) {
        auto* light = new QLabel(QStringLiteral("--"), lightGroup);
        light->setObjectName(QString::fromLatin1(rows[r].light));
        lightGrid->addWidget(light, r, 0);
        auto* title = new QLabel(tr(rows[r].text), lightGroup);
        title->setObjectName(QString::fromLatin1(rows[r].title));
        lightGrid->addWidget(title, r, 1);
        d->lightLabels[r] = light;
    }
    // The spacer in row 3 pushes the lamps to the top of their group.
    lightGrid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    // The lamp group spans both grid rows, beside the position group in row 0 and the status group
    // in row 1.
    grid->addWidget(lightGroup, 0, 0, 2, 1);

    auto* posGroup = new QGroupBox(tr("Position Summary"), this);
    posGroup->setObjectName(QStringLiteral("posGroup"));
    auto* posLayout = new QVBoxLayout(posGroup);
    posLayout->setObjectName(QStringLiteral("verticalLayout"));
    d->posSummary = new targetPositionSummaryWidget_t(posGroup);
    d->posSummary->setObjectName(QStringLiteral("posSummaryWidget"));
    posLayout->addWidget(d->posSummary);
    grid->addWidget(posGroup, 0, 1);

    auto* statusGroup = new QGroupBox(tr("Status Summary"), this);
    statusGroup->setObjectName(QStringLiteral("statusGroup"));
    auto* statusLayout = new QVBoxLayout(statusGroup);
    statusLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    d->statusSummary = new targetStatusSummaryWidget_t(statusGroup);
    d->statusSummary->setObjectName(QStringLiteral("statusSummaryWidget"));
    statusLayout->addWidget(d->statusSummary);
    grid->addWidget(statusGroup, 1, 1);
}

void lblUiStatus_t::update()
{
    const double now = dataTimestamp();
    // data() yields null once the device is destroyed, and both summaries receive that null.
    d->posSummary->update(now, d->device.data());
    d->statusSummary->update(now, d->device.data());
}

}
