/*
 * Edits a GPS position source: the standard position page followed by two distance edits for the
 * expected accuracy of high and low quality solutions. setConfig fills the page only from a GPS
 * config, setting the shared fields and then both accuracies in metres. createConfig reads the
 * shared fields and both distances, gathers every error before it fails, and returns a new config
 * owned by the caller, or null on any error.
 */
#include <vorn-gui-blended1/gpsSourceConfigWidget.h>

#include <vorn-gui-blended1/blendedTexts.h>
#include <vorn-gui-blended1/sourceConfigWidget.h>

#include <vorn-common-qt-gui1/distanceEdit.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-message-blended1/blendedPositionSourceConfig.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using vorn_common_qt::blendedGpsSourceConfig_t;
using vorn_common_qt_gui::distanceEdit_t;

namespace {
// The field names serve as label text, keypad prompts and error wording, so all three always
// match.
const QString highField = QObject::tr("High Quality Solution");
const QString lowField = QObject::tr("Low Quality Solution");
}

gpsSourceConfigWidget_t::gpsSourceConfigWidget_t(QWidget* parent) : positionSourceConfigWidget_t(parent) {
    buildPositionPage(this, QStringLiteral("gpsSourceConfigWidget"), QSize(280, 160), sourceConfigWidget_, offsetsWidget_);
    auto* group = new QGroupBox(tr("Expected Position Accuracy"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    layout()->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setObjectName(QStringLiteral("gridLayout_4"));
    // Each row has a label with the field name and a colon, and a distance edit that takes focus
    // only by Tab and prompts with the field name on the keypad.
    auto row = [&](int r, const char* labelName, const QString& field, const char* editName) {
        auto* label = new QLabel(field + QLatin1Char(':'), group);
        label->setObjectName(QLatin1String(labelName));
        auto* edit = new distanceEdit_t(group);
        edit->setObjectName(QLatin1String(editName));
        edit->setFocusPolicy(Qt::TabFocus);
        edit->setKeypadPrompt(field);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        return edit;
    };
    highQualityAccuracyEdit_ = row(0, "highQualityAccuracyLabel", highField, "highQualityAccuracyEdit");
    lowQualityAccuracyEdit_ = row(1, "lowQualityAccuracyLabel", lowField, "lowQualityAccuracyEdit");
}

gpsSourceConfigWidget_t::~gpsSourceConfigWidget_t() = default;

void gpsSourceConfigWidget_t::setDevice(vorn_common_qt::remoteBlendedDevice_t* device) {
    initBase(device, sourceConfigWidget_, offsetsWidget_);
    // Accuracies are distances that must not be negative.
    highQualityAccuracyEdit_->allowNegative(false);
    lowQualityAccuracyEdit_->allowNegative(false);
    sourceConfigWidget_->setRequirements(6, {});
}

void gpsSourceConfigWidget_t::setConfig(const vorn_common_qt::blendedPositionSourceConfig_t& config) {
    const auto* gps = dynamic_cast<const blendedGpsSourceConfig_t*>(&config);
    // A config that is not a GPS one leaves every field untouched, the shared ones included.
    if (!gps)
        return;
    positionSourceConfigWidget_t::setConfig(config);
    lowQualityAccuracyEdit_->setDistance(gps->lowQualityAccuracy, vorn_common_qt::distanceMetres);
    highQualityAccuracyEdit_->setDistance(gps->highQualityAccuracy, vorn_common_qt::distanceMetres);
}

vorn_common_qt::blendedPositionSourceConfig_t* gpsSourceConfigWidget_t::createConfig(vorn_common_qt_gui::errorText_t& errors) {
    auto config = std::make_unique<blendedGpsSourceConfig_t>();
    bool ok = getBaseConfig(*config, errors);
    double high = 0, low = 0;
    // Each read runs before "&& ok", so it runs even after an earlier failure and the error list
    // names every bad field at once.
    ok = readDistance(*highQualityAccuracyEdit_, highField, errors, high, true) && ok;
    ok = readDistance(*lowQualityAccuracyEdit_, lowField, errors, low, true) && ok;
    // Accuracies travel as floats: one too large for a float is no accuracy.
    if (ok && (!std::isfinite(float(high)) || !std::isfinite(float(low)))) {
        // When both are too large, only the high quality field is named.
        errors << tr("%1 is too large").arg(!std::isfinite(float(high)) ? highField : lowField) << "\n";
        ok = false;
    }
    if (!ok)
        return nullptr;
    config->lowQualityAccuracy = float(low);
    config->highQualityAccuracy = float(high);
    // The caller takes ownership; on the failure paths above, unique_ptr frees the partly filled
    // config.
    return config.release();
}
