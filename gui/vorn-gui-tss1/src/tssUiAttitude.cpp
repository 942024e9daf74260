/*
 * Builds a form of three bold value labels for a TSS device's roll, pitch and heave and keeps them
 * current. Each device signal refreshes one label through shown(), and a one-second timer runs
 * ageData() to blank any valid value whose timestamp lags dataTimestamp() by more than staleAfter.
 * The guarded device pointer is checked on every use; the destroyed handler clears it, stops the
 * timer and redraws all three labels as no data.
 */
#include <vorn-gui-tss1/tssUiAttitude.h>

#include <vorn-message-tss1/remoteTssDevice.h>

#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/timestamp.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QTimer>

#include <cmath>
#include <numbers>

using namespace vorn_common_qt;

namespace vorn_common_qt_gui {

namespace {
// A value is dropped from the display once it is this much older than now.
constexpr double staleAfter = 2.0;

// Gives NoDataString for an invalid, NaN or infinite item, otherwise value times scale with two
// decimals: a roll of 0.5 at scale 180/pi prints 28.65.
QString shown(const dataItem_t<float>& item, double scale)
{
    if (!item.valid || !std::isfinite(item.value))
        return NoDataString;
    return QString::number(double(item.value) * scale, 'f', 2);
}
}

struct tssUiAttitude_t::private_t {
    QPointer<remoteTssDevice_t> device;
    QLabel* rollLabel = nullptr;
    QLabel* pitchLabel = nullptr;
    QLabel* heaveLabel = nullptr;
    QTimer timer;
};

// buildForm must run before the update calls because they write to the labels it creates; with a
// null device the first updates show NoDataString and every tick of ageData returns at once.
tssUiAttitude_t::tssUiAttitude_t(remoteTssDevice_t* device) : d(new private_t)
{
    d->device = device;
    buildForm();
    if (device) {
        connect(device, &remoteDevice_t::rollUpdated, this, &tssUiAttitude_t::updateRoll);
        connect(device, &remoteDevice_t::pitchUpdated, this, &tssUiAttitude_t::updatePitch);
        connect(device, &remoteDevice_t::heaveUpdated, this, &tssUiAttitude_t::updateHeave);
        // Clearing the pointer and stopping the timer keeps later ticks away from the device
        // before all three labels are redrawn as no data.
        connect(device, &QObject::destroyed, this, [this] {
            d->device = nullptr;
            d->timer.stop();
            updateRoll();
            updatePitch();
            updateHeave();
        });
    }
    connect(&d->timer, &QTimer::timeout, this, &tssUiAttitude_t::ageData);
    updateRoll();
    updatePitch();
    updateHeave();
    d->timer.start(1000);
}

tssUiAttitude_t::~tssUiAttitude_t() { delete d; }

// The group spans both columns of row 0, with an expanding spacer below pushing it to the top;
// inside, each line puts its title in column 0 and a right-aligned bold value in column 2, with an
// expanding spacer in column 1 between them.
void tssUiAttitude_t::buildForm()
{
    setObjectName(QStringLiteral("tssUiAttitude"));
    setWindowTitle(QStringLiteral("Form"));
    resize(879, 538);
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_3"));
    auto* group = new QGroupBox(tr("Attitude Data"), this);
    group->setObjectName(QStringLiteral("dataGroupBox"));
    outer->addWidget(group, 0, 0, 1, 2);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0, 1, 2);

    auto* grid = new QGridLayout(group);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    auto line = [&](int row, const char* titleName, const QString& title, const char* valueName) {
        auto* t = new QLabel(title, group);
        t->setObjectName(QString::fromLatin1(titleName));
        grid->addWidget(t, row, 0);
        auto* v = new QLabel(QStringLiteral("--"), group);
        v->setObjectName(QString::fromLatin1(valueName));
        QFont bold = v->font();
        bold.setWeight(QFont::Bold);
        v->setFont(bold);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(v, row, 2);
        return v;
    };
    d->rollLabel = line(0, "rollTitleLabel", tr("Roll (deg):"), "rollLabel");
    d->pitchLabel = line(1, "pitchTitleLabel", tr("Pitch (deg):"), "pitchLabel");
    d->heaveLabel = line(2, "heaveTitleLabel", tr("Heave (m):"), "heaveLabel");
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
}

void tssUiAttitude_t::updateRoll()
{
    // Roll and pitch are multiplied by 180/pi to show degrees; heave is shown unscaled in metres.
    d->rollLabel->setText(d->device ? shown(d->device->roll(), 180.0 / std::numbers::pi) : NoDataString);
}

void tssUiAttitude_t::updatePitch()
{
    d->pitchLabel->setText(d->device ? shown(d->device->pitch(), 180.0 / std::numbers::pi) : NoDataString);
}

void tssUiAttitude_t::updateHeave()
{
    d->heaveLabel->setText(d->device ? shown(d->device->heave(), 1.0) : NoDataString);
}

void tssUiAttitude_t::ageData()
{
    // With the device gone there is nothing to age; the destroyed handler has already blanked the
    // labels.
    if (!d->device)
        return;
    const double now = dataTimestamp();
    // Only blanks, never restores; a value reappears with the next update signal. Example: now
    // 105.0 and item.time 102.5 give an age of 2.5, above 2.0, so the label is blanked. Invalid
    // items are skipped because their update slot already shows them as no data.
    auto age = [now](const dataItem_t<float>& item, QLabel* label) {
        if (item.valid && now - item.time > staleAfter)
            label->setText(NoDataString);
    };
    age(d->device->roll(), d->rollLabel);
    age(d->device->pitch(), d->pitchLabel);
    age(d->device->heave(), d->heaveLabel);
}

}
