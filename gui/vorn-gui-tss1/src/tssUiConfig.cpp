/*
 * Builds a form that shows a TSS device's data reporting mode in a bold label, offers Immediate,
 * Average and Peak in a combo whose row index is used as the mode value, and adds Apply, Reset and
 * Query buttons. updateConfig runs on every configUpdated signal: it writes the mode to the label
 * and enables the widget, or shows NoDataString and disables it while no valid configuration
 * exists. Disabling the widget also disables its buttons, so Query cannot be pressed until a valid
 * configuration has arrived. The first valid configuration copies the mode into the combo through
 * reset(); after that only the Reset button does.
 */
#include <vorn-gui-tss1/tssUiConfig.h>

#include <vorn-message-tss1/remoteTssDevice.h>

#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace vorn_common_qt;

namespace vorn_common_qt_gui {

struct tssUiConfig_t::private_t {
    QPointer<remoteTssDevice_t> device;
    // Turns true at the first valid configuration, after which updateConfig stops overwriting the
    // combo choice.
    bool firstUpdate = false;
    QLabel* reportModeLabel = nullptr;
    QComboBox* reportModeCombo = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // configuredIndex dereferences device without checking, so callers test this first.
    bool hasConfig() const { return device && device->configValid(); }
    // The box index of the configured mode, or -1 for a mode the box lacks.
    int configuredIndex() const
    {
        // Relies on the mode's numeric value matching the combo row order; with three rows a mode
        // value of 3 gives -1, which clears the selection.
        const int mode = int(device->config().mode);
        return mode < reportModeCombo->count() ? mode : -1;
    }
};

tssUiConfig_t::tssUiConfig_t(remoteTssDevice_t* device) : d(new private_t)
{
    d->device = device;
    buildForm();

    // Must follow buildForm, because d->buttonBox is null until buildForm creates it.
    auto* queryButton = new QPushButton(tr("Query"), this);
    queryButton->setObjectName(QStringLiteral("Query"));
    d->buttonBox->addButton(queryButton, QDialogButtonBox::ActionRole);
    connect(queryButton, &QPushButton::clicked, this, &tssUiConfig_t::query);
    connect(d->buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &tssUiConfig_t::submit);
    connect(d->buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &tssUiConfig_t::reset);

    if (device) {
        connect(device, &remoteTssDevice_t::configUpdated, this, &tssUiConfig_t::updateConfig);
        connect(device, &QObject::destroyed, this, [this] {
            d->device = nullptr;
            updateConfig();
        });
    }
    // Runs even without a device, so the form starts disabled with the no-data text.
    updateConfig();
}

tssUiConfig_t::~tssUiConfig_t() { delete d; }

void tssUiConfig_t::buildForm()
{
    setObjectName(QStringLiteral("tssUiConfig"));
    setWindowTitle(QStringLiteral("Form"));
    resize(892, 414);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout_3"));

    auto* general = new QGroupBox(tr("General Settings"), this);
    general->setObjectName(QStringLiteral("generalGroup"));
    auto* grid = new QGridLayout(general);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* title = new QLabel(tr("Data Reporting Mode:"), general);
    title->setObjectName(QStringLiteral("reportModeTitleLabel"));
    grid->addWidget(title, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    d->reportModeLabel = new QLabel(QStringLiteral("--"), general);
    d->reportModeLabel->setObjectName(QStringLiteral("reportModeLabel"));
    QFont bold = d->reportModeLabel->font();
    bold.setWeight(QFont::Bold);
    d->reportModeLabel->setFont(bold);
    d->reportModeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(d->reportModeLabel, 0, 2);
    d->reportModeCombo = new QComboBox(general);
    d->reportModeCombo->setObjectName(QStringLiteral("reportModeCombo"));
    d->reportModeCombo->addItems({tr("Immediate"), tr("Average"), tr("Peak")});
    grid->addWidget(d->reportModeCombo, 0, 4);
    auto* desc = new QLabel(tr("Average and peak modes are over a 1 second interval"), general);
    desc->setObjectName(QStringLiteral("reportModeDescLabel"));
    QFont italic = desc->font();
    italic.setItalic(true);
    desc->setFont(italic);
    grid->addWidget(desc, 1, 0, 1, 5);
    verticalLayout->addWidget(general);

    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* buttonsGroup = new QGroupBox(this);
    buttonsGroup->setObjectName(QStringLiteral("buttonsGroup"));
    auto* buttonsLayout = new QVBoxLayout(buttonsGroup);
    buttonsLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    d->buttonBox = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset, buttonsGroup);
    d->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonsLayout->addWidget(d->buttonBox);
    verticalLayout->addWidget(buttonsGroup);

    setTabOrder(d->buttonBox, d->reportModeCombo);
}

void tssUiConfig_t::query()
{
    if (d->device)
        d->device->queryConfig();
}

void tssUiConfig_t::submit()
{
    // Does nothing once the device is gone.
    if (!d->device)
        return;
    errorText_t errors;
    const int index = d->reportModeCombo->currentIndex();
    // currentIndex is -1 only when nothing is selected, for example after reset() with a mode the
    // combo lacks; a true result from report then stops before anything is sent.
    if (index < 0)
        errors << tr("Must select a valid mode") << "\n";
    if (errors.report(this))
        return;
    // Only the mode field is filled in from the form.
    tssConfig_t config;
    config.mode = dataReportMode_t(index);
    // The label does not change here; it follows only the device's next configUpdated signal.
    d->device->setConfig(config);
}

void tssUiConfig_t::reset()
{
    // Without a valid configuration Reset leaves the combo as it is.
    if (d->hasConfig())
        d->reportModeCombo->setCurrentIndex(d->configuredIndex());
}

void tssUiConfig_t::updateConfig()
{
    if (!d->hasConfig()) {
        d->reportModeLabel->setText(NoDataString);
        setEnabled(false);
        return;
    }
    d->reportModeLabel->setText(toString(d->device->config().mode));
    // Only the first valid configuration reaches the combo; later ones update the label only, so a
    // selection the user has not yet applied survives incoming updates.
    if (!d->firstUpdate) {
        reset();
        d->firstUpdate = true;
    }
    setEnabled(true);
}

}
