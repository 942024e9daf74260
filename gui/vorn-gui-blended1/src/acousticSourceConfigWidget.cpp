/*
 * Builds the "Target Measurement Accuracy" group of the acoustic source pages and moves its two
 * values between the form and an acoustic source record. The slant-range factor is shown and typed
 * as a percentage and stored as a fraction. The fallback accuracy goes through a distance editor
 * given in metres. getConfig reads both fields before deciding, so one call reports every field
 * that fails, and it writes the record only when both read.
 */
#include <vorn-gui-blended1/acousticSourceConfigWidget.h>

#include <vorn-gui-blended1/blendedTexts.h>

#include <vorn-common-qt-gui1/distanceEdit.h>
#include <vorn-message-blended1/blendedPositionSourceConfig.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Each field name serves both as its label text, with a colon added, and as the field name passed
// to the keypad and the number readers.
const QString percentField = QObject::tr("Slant Range Percentage");
const QString fallbackField = QObject::tr("Fallback Accuracy");
}

acousticSourceConfigWidget_t::acousticSourceConfigWidget_t(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("acousticSourceConfigWidget"));
    setWindowTitle(tr("Form"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(tr("Target Measurement Accuracy"), this);
    group->setObjectName(QStringLiteral("acousticGroup"));
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* percentLabel = new QLabel(percentField + QLatin1Char(':'), group);
    percentLabel->setObjectName(QStringLiteral("slantRangePercentTitleLabel"));
    grid->addWidget(percentLabel, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    slantRangePercentLineEdit_ = new QLineEdit(group);
    slantRangePercentLineEdit_->setObjectName(QStringLiteral("slantRangePercentLineEdit"));
    // Every '9' needs a digit and a blank shows as a space, so the text always has two integer
    // digits and one decimal, from 00.0 to 99.9.
    slantRangePercentLineEdit_->setInputMask(QStringLiteral("99.9; "));
    slantRangePercentLineEdit_->setText(QStringLiteral("00.0"));
    setKeypad(slantRangePercentLineEdit_, "numeric", percentField);
    grid->addWidget(slantRangePercentLineEdit_, 0, 2);
    auto* fallbackLabel = new QLabel(fallbackField + QLatin1Char(':'), group);
    fallbackLabel->setObjectName(QStringLiteral("fallbackAccuracyTitleLabel"));
    grid->addWidget(fallbackLabel, 1, 0);
    fallbackAccuracyEdit_ = new vorn_common_qt_gui::distanceEdit_t(group);
    fallbackAccuracyEdit_->setObjectName(QStringLiteral("fallbackAccuracyEdit"));
    fallbackAccuracyEdit_->allowNegative(false);
    fallbackAccuracyEdit_->setKeypadPrompt(fallbackField);
    grid->addWidget(fallbackAccuracyEdit_, 1, 2);
}

acousticSourceConfigWidget_t::~acousticSourceConfigWidget_t() = default;

void acousticSourceConfigWidget_t::setConfig(const vorn_common_qt::blendedAcousticSourceConfig_t& config) {
    // The fraction becomes a percentage in the mask's layout. For example, a factor of 0.025 gives
    // 2.5, padded to "02.5".
    slantRangePercentLineEdit_->setText(zeroPaddedFixed(config.slantRangeAccuracyFactor * 100.0, 4, 1));
    fallbackAccuracyEdit_->setDistance(config.fallbackAccuracy, vorn_common_qt::distanceMetres);
}

bool acousticSourceConfigWidget_t::getConfig(vorn_common_qt::blendedAcousticSourceConfig_t& config,
                                             vorn_common_qt_gui::errorText_t& errors) const {
    double percent = 0.0, fallback = 0.0;
    bool ok = readNumber(slantRangePercentLineEdit_->text(), percentField, errors, percent);
    // The distance is read even when the percentage failed, so both reasons reach the error text.
    // Putting "&& ok" on the right keeps that call from being skipped.
    ok = readDistance(*fallbackAccuracyEdit_, fallbackField, errors, fallback) && ok;
    if (!ok)
        return false;
    // This reverses the percentage shown by setConfig: "02.5" reads as 2.5 and is stored as 0.025.
    config.slantRangeAccuracyFactor = percent / 100.0;
    config.fallbackAccuracy = fallback;
    return true;
}
