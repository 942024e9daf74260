/*
 * Builds an AIS configuration form: two value labels that follow the device's configuration and
 * two editors the user types into. Apply reads and checks the editors and sends a configuration;
 * Query asks the device for its own. Both answers come back through configUpdated, which refreshes
 * the labels. The editors are filled once from the first valid configuration, then only by Reset.
 * A change of the GUI's distance unit retunes the range editor and redraws the range label. All
 * state lives in the private record, whose guarded device pointer every slot checks first.
 */
#include <vorn-gui-ais1/aisUiConfig.h>

#include <vorn-message-ais1/remoteAisDevice.h>

#include <vorn-common-qt-gui1/distanceEdit.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace vorn_common_qt;

namespace vorn_common_qt_gui {

// Private state; the widgets are owned by the form's Qt parents, not by this record.
struct aisUiConfig_t::private_t {
    QPointer<remoteAisDevice_t> device;
    // Set once the editors have been filled from the engine, so later answers do not overwrite the
    // user's typing.
    bool firstUpdate = false;
    QLabel* maxAgeLabel = nullptr;
    QLineEdit* maxAgeLineEdit = nullptr;
    QLabel* maxRangeLabel = nullptr;
    distanceEdit_t* maxRangeEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // Every slot that reads config() checks this first: the pointer may be null, or the device may
    // not have a configuration yet.
    bool hasConfig() const { return device && device->configValid(); }
};

namespace {
// A bold, right-aligned value label that starts at "--" and shows its text literally.
QLabel* valueLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("--"), parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}
}

aisUiConfig_t::aisUiConfig_t(remoteAisDevice_t* device) : d(new private_t)
{
    d->device = device;
    buildForm();

    // Added by hand to the Apply and Reset box; the ActionRole button is its own slot.
    auto* queryButton = new QPushButton(tr("Query"), this);
    queryButton->setObjectName(QStringLiteral("Query"));
    d->buttonBox->addButton(queryButton, QDialogButtonBox::ActionRole);
    connect(queryButton, &QPushButton::clicked, this, &aisUiConfig_t::query);
    connect(d->buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &aisUiConfig_t::submit);
    connect(d->buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &aisUiConfig_t::reset);

    guiSettings_t& settings = guiSettings_t::get();
    d->maxRangeEdit->setKeypadPrompt(tr("Maximum Range"));
    d->maxRangeEdit->allowNegative(false);
    d->maxRangeEdit->setUnit(settings.distanceUnit());
    // Two connections to the same signal: the editor converts its own reading, and the label is
    // redrawn in the new unit.
    connect(&settings, &guiSettings_t::distanceUnitChanged, d->maxRangeEdit, &distanceEdit_t::setUnit);
    connect(&settings, &guiSettings_t::distanceUnitChanged, this, &aisUiConfig_t::updateMaxRange);

    // With no device, no signal ever re-enables the form, so it stays disabled after the first
    // updateConfig.
    if (device) {
        connect(device, &remoteAisDevice_t::configUpdated, this, &aisUiConfig_t::updateConfig);
        // The guarded pointer would clear itself anyway. The explicit reset runs updateConfig with
        // the device already null, so the labels show no data and the form disables at once.
        connect(device, &QObject::destroyed, this, [this] {
            d->device = nullptr;
            updateConfig();
        });
    }
    // Fills the labels, or disables the form, before the first signal arrives.
    updateConfig();
}

aisUiConfig_t::~aisUiConfig_t() { delete d; }

void aisUiConfig_t::buildForm()
{
    setObjectName(QStringLiteral("aisUiConfig"));
    setWindowTitle(QStringLiteral("Form"));
    resize(591, 225);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto* settingsGroup = new QGroupBox(this);
    settingsGroup->setObjectName(QStringLiteral("settingsGroup"));
    auto* grid = new QGridLayout(settingsGroup);
    grid->setObjectName(QStringLiteral("gridLayout"));

    auto* maxAgeTitle = new QLabel(tr("Maximum Age of Data (sec):"), settingsGroup);
    maxAgeTitle->setObjectName(QStringLiteral("maxAgeTitleLabel"));
    grid->addWidget(maxAgeTitle, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    d->maxAgeLabel = valueLabel(QStringLiteral("maxAgeLabel"), settingsGroup);
    grid->addWidget(d->maxAgeLabel, 0, 2);
    d->maxAgeLineEdit = new QLineEdit(settingsGroup);
    d->maxAgeLineEdit->setObjectName(QStringLiteral("maxAgeLineEdit"));
    // Three optional digits with a space as the blank; the editor starts at "000".
    d->maxAgeLineEdit->setInputMask(QStringLiteral("999; "));
    d->maxAgeLineEdit->setText(QStringLiteral("000"));
    d->maxAgeLineEdit->setProperty("keypadType", QStringLiteral("numeric"));
    d->maxAgeLineEdit->setProperty("keypadPrompt", tr("Maximum Age of Data"));
    grid->addWidget(d->maxAgeLineEdit, 0, 3);

    auto* maxRangeTitle = new QLabel(tr("Maximum Range (0 allows all):"), settingsGroup);
    maxRangeTitle->setObjectName(QStringLiteral("maxRangeTitleLabel"));
    maxRangeTitle->setTextFormat(Qt::RichText);
    grid->addWidget(maxRangeTitle, 1, 0);
    d->maxRangeLabel = valueLabel(QStringLiteral("maxRangeLabel"), settingsGroup);
    grid->addWidget(d->maxRangeLabel, 1, 2);
    d->maxRangeEdit = new distanceEdit_t(settingsGroup);
    d->maxRangeEdit->setObjectName(QStringLiteral("maxRangeEdit"));
    grid->addWidget(d->maxRangeEdit, 1, 3);
    verticalLayout->addWidget(settingsGroup);

    verticalLayout->addItem(new QSpacerItem(534, 61, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* buttonsGroup = new QGroupBox(this);
    buttonsGroup->setObjectName(QStringLiteral("buttonsGroup"));
    auto* buttonsLayout = new QVBoxLayout(buttonsGroup);
    buttonsLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    d->buttonBox = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset, buttonsGroup);
    d->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonsLayout->addWidget(d->buttonBox);
    verticalLayout->addWidget(buttonsGroup);

    // Tab goes from the buttons to the age editor and then to the range editor.
    setTabOrder(d->buttonBox, d->maxAgeLineEdit);
    setTabOrder(d->maxAgeLineEdit, d->maxRangeEdit);
}

void aisUiConfig_t::query()
{
    if (d->device)
        d->device->queryConfig();
}

// An age of 0 or one that does not read would purge every target within a
// second, and an empty range would read as the largest double: both are
// refused instead of sent.
void aisUiConfig_t::submit()
{
    // No device means Apply sends nothing.
    if (!d->device)
        return;
    aisConfig_t config;
    bool ok = false;
    // Blank mask positions are spaces, so the text is trimmed before reading; "   " reads as not
    // ok.
    config.maximumAge = d->maxAgeLineEdit->text().trimmed().toDouble(&ok);
    // The editor's reading in metres, whatever unit it shows.
    config.maximumRange = d->maxRangeEdit->meters();
    errorText_t errors;
    if (!ok || !std::isfinite(config.maximumAge) || config.maximumAge <= 0)
        errors << tr("Maximum age of data must be a number of seconds greater than 0") << "\n";
    // The largest double is the value the range editor gives for empty input (see the comment
    // above submit).
    if (config.maximumRange == std::numeric_limits<double>::max())
        errors << tr("Maximum range must be a distance of 0 or more") << "\n";
    // A true result from report means messages were shown, and the send is skipped.
    if (errors.report(this))
        return;
    d->device->setConfig(config);
}

void aisUiConfig_t::reset()
{
    if (!d->hasConfig())
        return;
    const aisConfig_t& config = d->device->config();
    // Formatted to fill the three-digit mask: 60 becomes "060" and 7.6 becomes "008".
    d->maxAgeLineEdit->setText(QStringLiteral("%1").arg(config.maximumAge, 3, 'f', 0, QLatin1Char('0')));
    // The range is in metres; the editor keeps reading in its display unit.
    const distanceUnit_t unit = d->maxRangeEdit->unit();
    // For example, 1000 m shown in a unit of 1000 m puts 1 in the editor, tagged with that unit.
    d->maxRangeEdit->setDistance(convertDistance(config.maximumRange, distanceMetres, unit), unit);
}

// Uses the GUI's current unit with two decimals, so it can rerun on a unit change without a new
// configuration.
void aisUiConfig_t::updateMaxRange()
{
    if (!d->hasConfig())
        return;
    d->maxRangeLabel->setText(
        distanceString(d->device->config().maximumRange, guiSettings_t::get().distanceUnit(), 2));
}

// The whole form, Query included, is enabled only while a valid configuration is known.
void aisUiConfig_t::updateConfig()
{
    if (!d->hasConfig()) {
        d->maxAgeLabel->setText(NoDataString);
        d->maxRangeLabel->setText(NoDataString);
        setEnabled(false);
        return;
    }
    // Up to six significant digits: 30 shows as "30" and 12.5 as "12.5".
    d->maxAgeLabel->setText(QString::number(d->device->config().maximumAge, 'g', 6));
    updateMaxRange();
    if (!d->firstUpdate) {
        reset();
        d->firstUpdate = true;
    }
    setEnabled(true);
}

}
