/*
 * Edits the X, Y and Z position offsets from the reference point, in metres, one labelled distance
 * edit per row. setOffsets loads them from a position source configuration. getOffsets writes them
 * back only when all three parse.
 */
#include <vorn-gui-blended1/positionOffsetsWidget.h>

#include <vorn-gui-blended1/blendedTexts.h>

#include <vorn-common-qt-gui1/distanceEdit.h>
#include <vorn-message-blended1/blendedPositionSourceConfig.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using vorn_common_qt_gui::distanceEdit_t;

positionOffsetsWidget_t::positionOffsetsWidget_t(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("positionOffsetsWidget"));
    setWindowTitle(tr("Form"));
    resize(545, 124);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(tr("Position Offsets From Reference Point"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    // Builds one label-plus-edit grid row and returns the edit, so the three rows are set up
    // identically.
    auto row = [&](int r, const char* labelName, const QString& text, const char* editName, const QString& prompt) {
        auto* label = new QLabel(text, group);
        label->setObjectName(QLatin1String(labelName));
        auto* edit = new distanceEdit_t(group);
        edit->setObjectName(QLatin1String(editName));
        edit->setMinimumSize(250, 27);
        edit->setFocusPolicy(Qt::TabFocus);
        // Negative values are accepted because each axis runs both ways, for example port is
        // negative X.
        edit->allowNegative(true);
        edit->setKeypadPrompt(prompt);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        return edit;
    };
    offsetXEdit_ = row(0, "offsetXLabel", tr("X Offset (starboard positive):"), "offsetXEdit", tr("X Offset"));
    offsetYEdit_ = row(1, "offsetYLabel", tr("Y Offset (bow positive):"), "offsetYEdit", tr("Y Offset"));
    offsetZEdit_ = row(2, "offsetZLabel", tr("Z Offset (up positive):"), "offsetZEdit", tr("Z Offset"));
    // Tab moves X to Y to Z in row order.
    setTabOrder(offsetXEdit_, offsetYEdit_);
    setTabOrder(offsetYEdit_, offsetZEdit_);
}

positionOffsetsWidget_t::~positionOffsetsWidget_t() = default;

void positionOffsetsWidget_t::setOffsets(const vorn_common_qt::blendedPositionSourceConfig_t& config) {
    // The configuration holds offsets in metres; the edit converts them to its display unit.
    offsetXEdit_->setDistance(config.xOffset, vorn_common_qt::distanceMetres);
    offsetYEdit_->setDistance(config.yOffset, vorn_common_qt::distanceMetres);
    offsetZEdit_->setDistance(config.zOffset, vorn_common_qt::distanceMetres);
}

bool positionOffsetsWidget_t::getOffsets(vorn_common_qt::blendedPositionSourceConfig_t& config,
                                         vorn_common_qt_gui::errorText_t& errors) const {
    double x = 0, y = 0, z = 0;
    // All three fields are read even after a failure, so errors lists every bad field together.
    bool ok = readDistance(*offsetXEdit_, tr("X Offset"), errors, x);
    ok = readDistance(*offsetYEdit_, tr("Y Offset"), errors, y) && ok;
    ok = readDistance(*offsetZEdit_, tr("Z Offset"), errors, z) && ok;
    // If any field fails, config is left untouched rather than partly updated.
    if (!ok)
        return false;
    config.xOffset = x;
    config.yOffset = y;
    config.zOffset = z;
    return true;
}
