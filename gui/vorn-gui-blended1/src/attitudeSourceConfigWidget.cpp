/*
 * Builds a group box with two rows, pitch and roll, each made of a sign combo ("+" or "-") and a
 * masked field that holds the size of the correction in degrees. setConfig turns the config's
 * radian values into these widgets through showSignedDegrees. getConfig reads both rows back
 * through readSignedDegrees, collecting any messages in errors, and writes to the config only when
 * both rows read.
 */
#include <vorn-gui-blended1/attitudeSourceConfigWidget.h>

#include <vorn-gui-blended1/blendedTexts.h>

#include <vorn-message-blended1/blendedSourceConfig.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString pitchField = QObject::tr("Pitch Correction (deg)");
const QString rollField = QObject::tr("Roll Correction (deg)");
}

attitudeSourceConfigWidget_t::attitudeSourceConfigWidget_t(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("attitudeSourceConfigWidget"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(tr("Attitude Source Configuration"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    // Builds one grid row, label in column 0, combo in 1 and field in 2, and hands the new combo
    // and field back through the reference parameters so the members are set.
    auto row = [&](int r, const char* labelName, const QString& field, const char* comboName, const char* editName,
                   QComboBox*& combo, QLineEdit*& edit) {
        auto* label = new QLabel(field + QLatin1Char(':'), group);
        label->setObjectName(QLatin1String(labelName));
        combo = new QComboBox(group);
        combo->setObjectName(QLatin1String(comboName));
        combo->addItems({QStringLiteral("+"), QStringLiteral("-")});
        edit = new QLineEdit(group);
        edit->setObjectName(QLatin1String(editName));
        // Each '9' takes a digit or stays blank, so the field holds at most 99.99 and never a
        // sign; the sign lives only in the combo.
        edit->setInputMask(QStringLiteral("99.99; "));
        edit->setText(QStringLiteral("00.00"));
        setKeypad(edit, "numeric", field);
        grid->addWidget(label, r, 0);
        grid->addWidget(combo, r, 1);
        grid->addWidget(edit, r, 2);
    };
    row(0, "correctionLabel", pitchField, "pitchSignCombo", "pitchLineEdit", pitchSignCombo_, pitchLineEdit_);
    row(1, "correctionLabel_2", rollField, "rollSignCombo", "rollLineEdit", rollSignCombo_, rollLineEdit_);
    // Tab moves through pitch sign, pitch value, roll sign, roll value.
    setTabOrder(pitchSignCombo_, pitchLineEdit_);
    setTabOrder(pitchLineEdit_, rollSignCombo_);
    setTabOrder(rollSignCombo_, rollLineEdit_);
}

attitudeSourceConfigWidget_t::~attitudeSourceConfigWidget_t() = default;

void attitudeSourceConfigWidget_t::setConfig(const vorn_common_qt::blendedAttitudeSourceConfig_t& config) {
    // Width 5 fits the "99.99" mask: -0.05 rad is about 2.8648 degrees, shown as "02.86" with the
    // combo on "-".
    showSignedDegrees(config.pitchCorrection, 5, pitchSignCombo_, pitchLineEdit_);
    showSignedDegrees(config.rollCorrection, 5, rollSignCombo_, rollLineEdit_);
}

bool attitudeSourceConfigWidget_t::getConfig(vorn_common_qt::blendedAttitudeSourceConfig_t& config,
                                             vorn_common_qt_gui::errorText_t& errors) const {
    double pitch = 0.0, roll = 0.0;
    // Both rows are read before the check, so one call reports errors for both fields at once.
    const bool pitchOk = readSignedDegrees(pitchSignCombo_, pitchLineEdit_, pitchField, errors, pitch);
    const bool rollOk = readSignedDegrees(rollSignCombo_, rollLineEdit_, rollField, errors, roll);
    // On any failure the config is left untouched.
    if (!pitchOk || !rollOk)
        return false;
    config.pitchCorrection = pitch;
    config.rollCorrection = roll;
    return true;
}
