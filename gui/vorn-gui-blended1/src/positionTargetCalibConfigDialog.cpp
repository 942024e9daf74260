/*
 * Builds the settings form for a position target calibration. The source device and target name
 * are shown read-only, and two Yes/No combos enable or disable the minimum sample count and
 * maximum standard deviation edits. setConfig copies a config into config_ and the widgets.
 * Pressing Start runs submit, which reads the filter fields back into config_, validates
 * everything and accepts the dialog only when no errors were collected. setDevice must come before
 * setConfig, because the device label is resolved only inside setConfig.
 */
#include <vorn-gui-blended1/positionTargetCalibConfigDialog.h>

#include <vorn-gui-blended1/blendedTexts.h>

#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

// Creates the bold, right-aligned value label shared by both calibration dialogs. It shows "--"
// until real data arrives, and plain-text format keeps names from being read as rich text.
QLabel* calibValueLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("--"), parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

positionTargetCalibConfigDialog_t::positionTargetCalibConfigDialog_t(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("positionTargetCalibConfigDialog"));
    setWindowTitle(tr("Configure Target Calibration"));
    resize(471, 293);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto* configGroup = new QGroupBox(this);
    configGroup->setObjectName(QStringLiteral("configGroup"));
    layout->addWidget(configGroup, 1);
    auto* grid = new QGridLayout(configGroup);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // Grid helpers: titles go in column 0 and inputs in column 2, while column 1 holds an
    // expanding spacer added on row 0.
    auto title = [&](int row, const char* name, const QString& text) {
        auto* label = new QLabel(text, configGroup);
        label->setObjectName(QLatin1String(name));
        grid->addWidget(label, row, 0);
    };
    auto combo = [&](int row, const char* name) {
        auto* c = new QComboBox(configGroup);
        c->setObjectName(QLatin1String(name));
        // Index 0 is No and index 1 is Yes. setConfig, submit and the update slots all rely on
        // this order through currentIndex() > 0.
        c->addItems({tr("No"), tr("Yes")});
        grid->addWidget(c, row, 2);
        return c;
    };
    auto edit = [&](int row, const char* name, const char* mask, const QString& prompt) {
        auto* e = new QLineEdit(configGroup);
        e->setObjectName(QLatin1String(name));
        e->setInputMask(QLatin1String(mask));
        setKeypad(e, "numeric", prompt);
        grid->addWidget(e, row, 2);
        return e;
    };
    title(0, "deviceTitleLabel", tr("Source Device:"));
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    deviceNameLabel_ = calibValueLabel("deviceNameLabel", configGroup);
    grid->addWidget(deviceNameLabel_, 0, 2);
    title(1, "targetTitleLabel", tr("Target Name:"));
    targetNameLabel_ = calibValueLabel("targetNameLabel", configGroup);
    grid->addWidget(targetNameLabel_, 1, 2);
    title(2, "filterSampleCountTitleLabel", tr("Filter By Sample Count:"));
    filterSampleCountCombo_ = combo(2, "filterSampleCountCombo");
    title(3, "minSampleCountTitleLabel", tr("Minimum Sample Count:"));
    // The mask asks for four digits with a space as the blank character, so "0000" fills every
    // position.
    minSampleCountLineEdit_ = edit(3, "minSampleCountLineEdit", "9999; ", tr("Minimum Sample Count"));
    minSampleCountLineEdit_->setText(QStringLiteral("0000"));
    title(4, "filterStdDevTitleLabel", tr("Filter By Std. Deviation:"));
    filterStdDevCombo_ = combo(4, "filterStdDevCombo");
    title(5, "maxStdDevTitleLabel", tr("Maximum Std. Deviation:"));
    // The mask allows two digits, a literal point and one digit, which covers 00.0 to 99.9.
    maxStdDevLineEdit_ = edit(5, "maxStdDevLineEdit", "99.9; ", tr("Maximum Std. Deviation"));
    maxStdDevLineEdit_->setText(QStringLiteral("00.0"));
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);

    auto* buttonsGroup = new QGroupBox(this);
    buttonsGroup->setObjectName(QStringLiteral("buttonsGroup"));
    layout->addWidget(buttonsGroup, 0);
    auto* row = new QHBoxLayout(buttonsGroup);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    // Only Cancel is a standard button. Start is added with ActionRole so that its click runs
    // submit rather than accept, letting validation keep the dialog open.
    auto* box = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, buttonsGroup);
    box->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    startButton_ = box->addButton(tr("Start"), QDialogButtonBox::ActionRole);
    connect(startButton_, &QPushButton::clicked, this, &positionTargetCalibConfigDialog_t::submit);
    connect(filterSampleCountCombo_, &QComboBox::currentIndexChanged, this,
            &positionTargetCalibConfigDialog_t::updateFilterSampleCount);
    connect(filterStdDevCombo_, &QComboBox::currentIndexChanged, this, &positionTargetCalibConfigDialog_t::updateFilterStdDev);
    // The combos got their first index before these connections existed. The enabled state of the
    // edits is therefore set by hand once here.
    updateFilterSampleCount();
    updateFilterStdDev();
    // Loads a default-constructed config so the form starts from default values.
    setConfig(vorn_common_qt::blendedPositionTargetCalibConfig_t());
}

positionTargetCalibConfigDialog_t::~positionTargetCalibConfigDialog_t() = default;

// Only stores the pointer. The device label changes on the next setConfig, not here.
void positionTargetCalibConfigDialog_t::setDevice(vorn_common_qt::remoteBlendedDevice_t* device) { device_ = device; }

void positionTargetCalibConfigDialog_t::setConfig(const vorn_common_qt::blendedPositionTargetCalibConfig_t& config) {
    config_ = config;
    // Without a device, the label shows the no-data string whatever sourcePort holds.
    deviceNameLabel_->setText(device_ ? portDescription(config.sourcePort, device_) : vorn_common_qt::NoDataString);
    targetNameLabel_->setText(QString::fromUtf8(config.targetName));
    filterSampleCountCombo_->setCurrentIndex(config.filterBySampleCount ? 1 : 0);
    // Left-pads to four digits to fill the "9999" mask, so 25 becomes "0025".
    minSampleCountLineEdit_->setText(QStringLiteral("%1").arg(config.minSampleCount, 4, 10, QLatin1Char('0')));
    filterStdDevCombo_->setCurrentIndex(config.filterByStdDev ? 1 : 0);
    maxStdDevLineEdit_->setText(zeroPaddedFixed(config.maxStdDev, 4, 1));
}

const vorn_common_qt::blendedPositionTargetCalibConfig_t& positionTargetCalibConfigDialog_t::config() const { return config_; }
QPushButton* positionTargetCalibConfigDialog_t::startButton() const { return startButton_; }

// sourcePort and targetName come only from the last setConfig, while the filter flags and limits
// are read from the widgets. All problems are collected before one report. config_ is updated even
// when validation fails.
void positionTargetCalibConfigDialog_t::submit() {
    vorn_common_qt_gui::errorText_t errors;
    // 255 marks that no source port was chosen, the same value configureCalibration rejects.
    if (config_.sourcePort == 255)
        errors << tr("No source device selected") << "\n";
    if (config_.targetName.isEmpty())
        errors << tr("Target name is empty") << "\n";
    config_.filterBySampleCount = filterSampleCountCombo_->currentIndex() > 0;
    if (config_.filterBySampleCount) {
        // toUInt returns 0 for text it cannot parse, so bad input ends in the zero-count error.
        // When the filter is off, the count from setConfig is kept.
        config_.minSampleCount = minSampleCountLineEdit_->text().trimmed().toUInt();
        if (config_.minSampleCount == 0)
            errors << tr("Minimum sample count must be > 0") << "\n";
    }
    config_.filterByStdDev = filterStdDevCombo_->currentIndex() > 0;
    if (config_.filterByStdDev) {
        bool ok = false;
        const double limit = maxStdDevLineEdit_->text().trimmed().toDouble(&ok);
        // A failed parse becomes 0.0 and so triggers the error. The negated comparison also
        // catches NaN, and an untouched "00.0" fails the same way.
        config_.maxStdDev = ok ? limit : 0.0;
        if (!(config_.maxStdDev > 0.0) || !std::isfinite(config_.maxStdDev))
            errors << tr("Maximum std. deviation must be > 0") << "\n";
    }
    // accept() emits accepted, which the config widget uses to start the survey.
    if (errors.isEmpty())
        accept();
    else
        errors.report(this);
}

// Each edit is enabled only while its combo shows Yes.
void positionTargetCalibConfigDialog_t::updateFilterSampleCount() {
    minSampleCountLineEdit_->setEnabled(filterSampleCountCombo_->currentIndex() > 0);
}

void positionTargetCalibConfigDialog_t::updateFilterStdDev() {
    maxStdDevLineEdit_->setEnabled(filterStdDevCombo_->currentIndex() > 0);
}
