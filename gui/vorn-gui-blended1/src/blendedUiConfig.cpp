/*
 * Builds the settings form for a remote blended device: a combo of fixed update rates next to a
 * label showing the device's current rate, and one row each for the attitude, heading and position
 * source lists with a source count and a Configure button. Apply sends the chosen rate to the
 * device, Query asks the device to query everything, and Reset puts the combo back on the device's
 * rate. The constructor must run buildForm first, because every later step uses the widgets it
 * stores in d. The device is held through a QPointer, so each slot checks it before use. Without a
 * device the Configure buttons are disabled and each summary reads "0 source(s)".
 */
#include <vorn-gui-blended1/blendedUiConfig.h>

#include <vorn-gui-blended1/attitudeSourcesDialog.h>
#include <vorn-gui-blended1/attitudeSourcesWidget.h>
#include <vorn-gui-blended1/headingSourcesDialog.h>
#include <vorn-gui-blended1/headingSourcesWidget.h>
#include <vorn-gui-blended1/positionSourcesDialog.h>
#include <vorn-gui-blended1/positionSourcesWidget.h>

#include <vorn-common-qt-gui1/dialogPage.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorn_common_qt_gui {

namespace {
// The rates offered, in Hz. Each one is both an item's text and its item data, so findData finds
// the device's rate only when it matches one of these values; any other rate gives index -1.
constexpr double rates[] = {0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20};

// Makes a bold, right-aligned value label that reads "--" until first filled, named so it can be
// found by object name.
QLabel* valueLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("--"), parent);
    label->setObjectName(QLatin1String(name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
}

struct blendedUiConfig_t::private_t {
    // Reads null once the device object is destroyed, which is why every slot tests it before
    // calling through it.
    QPointer<vorn_common_qt::remoteBlendedDevice_t> device;
    QLabel* updateRateLabel = nullptr;
    QComboBox* updateRateComboBox = nullptr;
    QLabel *attitudeSummaryLabel = nullptr, *headingSummaryLabel = nullptr, *positionSummaryLabel = nullptr;
    QPushButton *attitudeConfigButton = nullptr, *headingConfigButton = nullptr, *positionConfigButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    // The sources windows' lists and pages (the pages own the windows).
    QPointer<attitudeSourcesWidget_t> attitudeSources;
    QPointer<headingSourcesWidget_t> headingSources;
    QPointer<positionSourcesWidget_t> positionSources;
    // Stay null when no device was given; the destructor deletes them either way, and deleting
    // null does nothing.
    dialogPage_t *attitudePage = nullptr, *headingPage = nullptr, *positionPage = nullptr;
};

blendedUiConfig_t::blendedUiConfig_t(vorn_common_qt::remoteBlendedDevice_t* device) : d(new private_t) {
    d->device = device;
    buildForm();
    // The 'g' format drops trailing zeros, so 0.05 shows as "0.05" and 10 as "10".
    for (double rate : rates)
        d->updateRateComboBox->addItem(QString("%1").arg(rate, 0, 'g', -1), rate);
    // Query sits beside the Apply and Reset buttons that buildForm put in the box; the two lookups
    // below return those buttons only because the box was made with both.
    QPushButton* queryButton = d->buttonBox->addButton(tr("Query"), QDialogButtonBox::ActionRole);
    queryButton->setObjectName(QStringLiteral("queryButton"));
    connect(queryButton, &QPushButton::clicked, this, &blendedUiConfig_t::query);
    connect(d->buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &blendedUiConfig_t::submit);
    connect(d->buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &blendedUiConfig_t::reset);
    // Must follow buildForm, since it either wires or disables the Configure buttons made there.
    makeSourceDialogs();
    if (device)
        connect(device, &vorn_common_qt::remoteBlendedDevice_t::updateRateUpdated, this, &blendedUiConfig_t::updateRate);
    // Fills the rate label, the combo and all three summaries once, so the form is correct before
    // any signal arrives.
    updateRate();
    updateAttitudeSummary();
    updateHeadingSummary();
    updatePositionSummary();
}

// Deletes each page, and with it the sources window it owns, before freeing d, which holds the
// only pointers to them.
blendedUiConfig_t::~blendedUiConfig_t() {
    delete d->attitudePage;
    delete d->headingPage;
    delete d->positionPage;
    delete d;
}

void blendedUiConfig_t::buildForm() {
    setObjectName(QStringLiteral("blendedUiConfig"));
    setWindowTitle(tr("Form"));
    resize(892, 548);
    auto* layout = new QVBoxLayout(this);

    auto* general = new QGroupBox(tr("General Settings"), this);
    auto* generalGrid = new QGridLayout(general);
    auto* rateTitle = new QLabel(tr("Update Rate (Hz):"), general);
    rateTitle->setObjectName(QStringLiteral("updateRateTitleLabel"));
    d->updateRateLabel = valueLabel("updateRateLabel", general);
    d->updateRateComboBox = new QComboBox(general);
    d->updateRateComboBox->setObjectName(QStringLiteral("updateRateComboBox"));
    generalGrid->addWidget(rateTitle, 0, 0);
    // Column 1 is left empty and stretches, pushing the value label and combo to the right edge;
    // the sources grid below uses the same columns.
    generalGrid->setColumnStretch(1, 1);
    generalGrid->addWidget(d->updateRateLabel, 0, 2);
    generalGrid->addWidget(d->updateRateComboBox, 0, 3);
    layout->addWidget(general);

    auto* sources = new QGroupBox(tr("Solution Sources"), this);
    auto* grid = new QGridLayout(sources);
    grid->setColumnStretch(1, 1);
    // Builds one title, summary and button row, writing the new summary label and button back
    // through the reference parameters into d.
    auto row = [&](int r, const QString& title, const char* titleName, const char* summaryName, const char* buttonName,
                   QLabel*& summary, QPushButton*& button) {
        auto* t = new QLabel(title, sources);
        t->setObjectName(QLatin1String(titleName));
        summary = valueLabel(summaryName, sources);
        button = new QPushButton(tr("Configure"), sources);
        button->setObjectName(QLatin1String(buttonName));
        grid->addWidget(t, r, 0);
        grid->addWidget(summary, r, 2);
        grid->addWidget(button, r, 3);
    };
    row(0, tr("Attitude:"), "attitudeTitleLabel", "attitudeSummaryLabel", "attitudeConfigButton",
        d->attitudeSummaryLabel, d->attitudeConfigButton);
    row(1, tr("Heading:"), "headingTitleLabel", "headingSummaryLabel", "headingConfigButton", d->headingSummaryLabel,
        d->headingConfigButton);
    row(2, tr("Position:"), "positionTitleLabel", "positionSummaryLabel", "positionConfigButton",
        d->positionSummaryLabel, d->positionConfigButton);
    layout->addWidget(sources);
    // The stretch keeps the button group at the bottom when the form is taller than its contents.
    layout->addStretch(1);

    auto* buttonsGroup = new QGroupBox(this);
    buttonsGroup->setObjectName(QStringLiteral("buttonsGroup"));
    auto* buttonsLayout = new QVBoxLayout(buttonsGroup);
    d->buttonBox = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset, buttonsGroup);
    d->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonsLayout->addWidget(d->buttonBox);
    layout->addWidget(buttonsGroup);
}

// The attitude, heading and position sources windows, one each, made on the
// device without a parent and shown through their pages (which own them);
// the summaries count their lists' rows.
void blendedUiConfig_t::makeSourceDialogs() {
    // With no device the pages and sources pointers stay null, so the summaries count 0 and the
    // destructor deletes nothing.
    if (!d->device) {
        for (QPushButton* b : {d->attitudeConfigButton, d->headingConfigButton, d->positionConfigButton})
            b->setEnabled(false);
        return;
    }
    auto* attitude = new attitudeSourcesDialog_t(d->device);
    auto* heading = new headingSourcesDialog_t(d->device);
    auto* position = new positionSourcesDialog_t(d->device);
    // Kept as QPointers, so if a list widget is destroyed its summary falls back to 0 instead of
    // calling through a dangling pointer.
    d->attitudeSources = attitude->sourcesWidget();
    d->headingSources = heading->sourcesWidget();
    d->positionSources = position->sourcesWidget();
    d->attitudePage = new dialogPage_t(attitude);
    d->headingPage = new dialogPage_t(heading);
    d->positionPage = new dialogPage_t(position);
    connect(d->attitudeConfigButton, &QPushButton::clicked, d->attitudePage, &dialogPage_t::show);
    connect(d->headingConfigButton, &QPushButton::clicked, d->headingPage, &dialogPage_t::show);
    connect(d->positionConfigButton, &QPushButton::clicked, d->positionPage, &dialogPage_t::show);
    // Each list announces its own count changes, so the summaries follow additions and removals
    // without polling.
    connect(d->attitudeSources, &attitudeSourcesWidget_t::sourceCountChanged, this, &blendedUiConfig_t::updateAttitudeSummary);
    connect(d->headingSources, &headingSourcesWidget_t::sourceCountChanged, this, &blendedUiConfig_t::updateHeadingSummary);
    connect(d->positionSources, &positionSourcesWidget_t::sourceCountChanged, this, &blendedUiConfig_t::updatePositionSummary);
}

void blendedUiConfig_t::submit() {
    bool ok = false;
    // With no item selected, as after a reset to a rate not in the list, currentData is invalid,
    // ok stays false and the error is shown instead of a rate being sent.
    const double rate = d->updateRateComboBox->currentData().toDouble(&ok);
    if (!ok) {
        errorText_t errors;
        errors << tr("Invalid Update Rate") << "\n";
        errors.report(this);
        return;
    }
    if (d->device)
        d->device->setUpdateRate(rate);
}

void blendedUiConfig_t::query() {
    if (d->device)
        d->device->queryAll();
}

void blendedUiConfig_t::reset() {
    // Index -1 clears the selection, which happens with no device or with a device rate not in the
    // list.
    const int index = d->device ? d->updateRateComboBox->findData(d->device->updateRate()) : -1;
    d->updateRateComboBox->setCurrentIndex(index);
}

void blendedUiConfig_t::updateRate() {
    const int index = d->device ? d->updateRateComboBox->findData(d->device->updateRate()) : -1;
    // Shows the matching item's text, so a device rate of 0.5 reads "0.5"; a rate not in the list
    // shows the unknown string.
    d->updateRateLabel->setText(index >= 0 ? d->updateRateComboBox->itemText(index) : vorn_common_qt::UnknownString);
    // Also moves the combo to the device's rate, so any choice the user has not yet applied is
    // discarded.
    reset();
}

namespace {
// For example, 3 gives "3 source(s)".
QString summaryText(unsigned count) { return QObject::tr("%1 source(s)").arg(count); }
}

void blendedUiConfig_t::updateAttitudeSummary() {
    // Counts 0 when no attitude list exists.
    d->attitudeSummaryLabel->setText(summaryText(d->attitudeSources ? d->attitudeSources->sourceCount() : 0));
}

void blendedUiConfig_t::updateHeadingSummary() {
    d->headingSummaryLabel->setText(summaryText(d->headingSources ? d->headingSources->sourceCount() : 0));
}

void blendedUiConfig_t::updatePositionSummary() {
    d->positionSummaryLabel->setText(summaryText(d->positionSources ? d->positionSources->sourceCount() : 0));
}

}
