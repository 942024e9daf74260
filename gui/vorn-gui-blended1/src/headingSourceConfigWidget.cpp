/*
 * Edits a heading source's nominal accuracy and its heading correction, the correction split into
 * a sign combo and a masked magnitude edit. setConfig writes the values into text sized to the
 * masks. getConfig parses both fields, requires an accuracy above 0 and at most 1, and writes into
 * the config only when every field is valid.
 */
#include <vorn-gui-blended1/headingSourceConfigWidget.h>

#include <vorn-gui-blended1/blendedTexts.h>

#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-message-blended1/blendedSourceConfig.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// These names are shared by the keypad prompts and the error messages.
const QString accuracyField = QObject::tr("Nominal Accuracy");
const QString correctionField = QObject::tr("Heading Correction (deg)");
}

headingSourceConfigWidget_t::headingSourceConfigWidget_t(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("headingSourceConfigWidget"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(tr("Heading Source Configuration"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setObjectName(QStringLiteral("gridLayout_2"));

    auto* accuracyLabel = new QLabel(tr("Nominal Accuracy [0-1]:"), group);
    accuracyLabel->setObjectName(QStringLiteral("nominalAccuracyLabel"));
    nominalAccuracyLineEdit_ = new QLineEdit(group);
    nominalAccuracyLineEdit_->setObjectName(QStringLiteral("nominalAccuracyLineEdit"));
    // The mask takes exactly one digit, a point and two digits, with blanks shown as spaces, so
    // the text always has the shape "0.75".
    nominalAccuracyLineEdit_->setInputMask(QStringLiteral("9.99; "));
    nominalAccuracyLineEdit_->setText(QStringLiteral("0.00"));
    setKeypad(nominalAccuracyLineEdit_, "numeric", accuracyField);
    grid->addWidget(accuracyLabel, 0, 0);
    grid->addWidget(nominalAccuracyLineEdit_, 0, 2);

    auto* correctionLabel = new QLabel(correctionField + QLatin1Char(':'), group);
    correctionLabel->setObjectName(QStringLiteral("correctionLabel"));
    correctionSignCombo_ = new QComboBox(group);
    correctionSignCombo_->setObjectName(QStringLiteral("correctionSignCombo"));
    correctionSignCombo_->addItems({QStringLiteral("+"), QStringLiteral("-")});
    correctionLineEdit_ = new QLineEdit(group);
    correctionLineEdit_->setObjectName(QStringLiteral("correctionLineEdit"));
    // The magnitude can be at most 999.99; its sign comes from the combo.
    correctionLineEdit_->setInputMask(QStringLiteral("999.99; "));
    correctionLineEdit_->setText(QStringLiteral("000.00"));
    setKeypad(correctionLineEdit_, "numeric", correctionField);
    grid->addWidget(correctionLabel, 1, 0);
    grid->addWidget(correctionSignCombo_, 1, 1);
    grid->addWidget(correctionLineEdit_, 1, 2);
    setTabOrder(nominalAccuracyLineEdit_, correctionSignCombo_);
    setTabOrder(correctionSignCombo_, correctionLineEdit_);
}

headingSourceConfigWidget_t::~headingSourceConfigWidget_t() = default;

void headingSourceConfigWidget_t::setConfig(const vorn_common_qt::blendedHeadingSourceConfig_t& config) {
    // The widths 4 and 6 are the character lengths of the two masks' patterns, "0.00" and
    // "000.00".
    nominalAccuracyLineEdit_->setText(zeroPaddedFixed(config.nominalAccuracy, 4, 2));
    showSignedDegrees(config.correction, 6, correctionSignCombo_, correctionLineEdit_);
}

bool headingSourceConfigWidget_t::getConfig(vorn_common_qt::blendedHeadingSourceConfig_t& config,
                                            vorn_common_qt_gui::errorText_t& errors) const {
    double accuracy = 0.0, correction = 0.0;
    bool ok = readNumber(nominalAccuracyLineEdit_->text(), accuracyField, errors, accuracy);
    // The blend weights a source by this number; the label names its range.
    if (ok && !(accuracy > 0.0 && accuracy <= 1.0)) {
        errors << tr("%1 must be above 0 and at most 1").arg(accuracyField) << "\n";
        ok = false;
    }
    // The correction is read even after an accuracy error, so both problems are reported together.
    ok = readSignedDegrees(correctionSignCombo_, correctionLineEdit_, correctionField, errors, correction) && ok;
    if (!ok)
        return false;
    // Reached only when every field is valid; on any failure the config keeps its previous values.
    config.nominalAccuracy = accuracy;
    config.correction = correction;
    return true;
}
