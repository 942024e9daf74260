#include <vorn-common-qt-gui1/qualityPanel.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/qcGrades.h>
#include <vorn-common-qt-gui1/styleManager.h>
#include <vorn-common-qt-gui1/widgetQuality.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remoteDevice.h>

#include <QFormLayout>
#include <QLabel>

#include <algorithm>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

namespace {
constexpr double recentWindow = 3.0;
constexpr int itemCount = 3;
const QString emptyText = QStringLiteral("--");
}

struct qualityPanel_t::private_t {
    QLabel* values[itemCount] = {};
    QString qualities[itemCount];
};

qualityPanel_t::qualityPanel_t(QWidget* parent) : qualityDisplayWidget_t(parent), d(new private_t)
{
    setObjectName(QStringLiteral("qualityPanel"));
    auto* form = new QFormLayout(this);
    const char* names[itemCount] = {"fixModeValue", "hdopValue", "ageValue"};
    const QString titles[itemCount] = {tr("Fix Mode:"), tr("HDOP:"), tr("Age (s):")};
    for (int i = 0; i < itemCount; ++i) {
        d->values[i] = new QLabel(emptyText, this);
        d->values[i]->setObjectName(QString::fromLatin1(names[i]));
        d->values[i]->setMinimumWidth(80);
        form->addRow(titles[i], d->values[i]);
    }
    connect(&styleManager_t::get(), &styleManager_t::sheetChanged, this, &qualityPanel_t::applyStyles);
    connect(&guiSettings_t::get(), &guiSettings_t::modeChanged, this, &qualityPanel_t::applyStyles);
}

qualityPanel_t::~qualityPanel_t() { delete d; }

void qualityPanel_t::update(double now, remoteDevice_t* device)
{
    if (!device) {
        clear();
        return;
    }
    const qcGrades_t& grades = qcGrades_t::instance();
    auto show = [this](item_t item, bool has, const QString& text, const QString& grade) {
        d->values[item]->setText(has ? text : NoDataString);
        d->qualities[item] = has ? grade : widgetQuality_t::badString;
    };
    const auto& fix = device->fixMode();
    show(fixModeItem, fix.valid, qcGrades_t::fixModeText(fix.value), qcGrades_t::gradeFixMode(fix.value));
    const auto& hdop = device->hdop();
    show(hdopItem, hdop.isRecent(now, recentWindow), QString::number(hdop.value, 'f', 1), grades.gradeHdop(hdop.value));
    const auto& position = device->inputPosition();
    const double age = std::max(0.0, now - position.time);
    show(ageItem, position.valid, QString::number(age, 'f', 1), qcGrades_t::gradeAge(age));
    applyStyles();
}

void qualityPanel_t::clear()
{
    for (int i = 0; i < itemCount; ++i) {
        d->values[i]->setText(emptyText);
        d->qualities[i].clear();
    }
    applyStyles();
}

QString qualityPanel_t::text(item_t item) const { return d->values[item]->text(); }
QString qualityPanel_t::quality(item_t item) const { return d->qualities[item]; }

void qualityPanel_t::applyStyles()
{
    const QString mode = guiSettings_t::get().modeTag();
    for (int i = 0; i < itemCount; ++i) {
        const QString& q = d->qualities[i];
        d->values[i]->setProperty("quality", q);
        d->values[i]->setStyleSheet(q.isEmpty() ? QString() : styleManager_t::get().sheet({mode, q}));
    }
}

}
