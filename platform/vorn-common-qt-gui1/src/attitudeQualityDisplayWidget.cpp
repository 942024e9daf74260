#include <vorn-common-qt-gui1/attitudeQualityDisplayWidget.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/styleManager.h>
#include <vorn-common-qt-gui1/widgetQuality.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remoteDevice.h>

#include <QFormLayout>
#include <QLabel>

namespace vorn_common_qt_gui {

namespace {
constexpr double recentWindow = 3.0;
constexpr int itemCount = 3;
const QString emptyText = QStringLiteral("--");
}

struct attitudeQualityDisplayWidget_t::private_t {
    QLabel* values[itemCount] = {};
    QString qualities[itemCount];
};

attitudeQualityDisplayWidget_t::attitudeQualityDisplayWidget_t(QWidget* parent)
    : qualityDisplayWidget_t(parent), d(new private_t)
{
    setObjectName(QStringLiteral("attitudeQualityDisplayWidget"));
    auto* form = new QFormLayout(this);
    const char* names[itemCount] = {"rollValue", "pitchValue", "heaveValue"};
    const QString titles[itemCount] = {tr("Roll:"), tr("Pitch:"), tr("Heave:")};
    for (int i = 0; i < itemCount; ++i) {
        d->values[i] = new QLabel(emptyText, this);
        d->values[i]->setObjectName(QString::fromLatin1(names[i]));
        d->values[i]->setMinimumWidth(80);
        form->addRow(titles[i], d->values[i]);
    }
    connect(&styleManager_t::get(), &styleManager_t::sheetChanged, this, &attitudeQualityDisplayWidget_t::applyStyles);
    connect(&guiSettings_t::get(), &guiSettings_t::modeChanged, this, &attitudeQualityDisplayWidget_t::applyStyles);
}

attitudeQualityDisplayWidget_t::~attitudeQualityDisplayWidget_t() { delete d; }

void attitudeQualityDisplayWidget_t::update(double now, vorn_common_qt::remoteDevice_t* device)
{
    if (!device) {
        clear();
        return;
    }
    const auto unit = guiSettings_t::get().distanceUnit();
    const struct {
        const vorn_common_qt::dataItem_t<float>& item;
        bool angle;
    } items[itemCount] = {{device->roll(), true}, {device->pitch(), true}, {device->heave(), false}};
    for (int i = 0; i < itemCount; ++i) {
        const bool good = items[i].item.isRecent(now, recentWindow);
        const double value = items[i].item.value;
        QString text = vorn_common_qt::NoDataString;
        if (good)
            text = items[i].angle ? vorn_common_qt::angleString(value, 2)
                                  : vorn_common_qt::distanceString(value, unit, 2);
        d->values[i]->setText(text);
        d->qualities[i] = good ? widgetQuality_t::goodString : widgetQuality_t::badString;
    }
    applyStyles();
}

void attitudeQualityDisplayWidget_t::clear()
{
    for (int i = 0; i < itemCount; ++i) {
        d->values[i]->setText(emptyText);
        d->qualities[i].clear();
    }
    applyStyles();
}

QString attitudeQualityDisplayWidget_t::text(item_t item) const { return d->values[item]->text(); }
QString attitudeQualityDisplayWidget_t::quality(item_t item) const { return d->qualities[item]; }

void attitudeQualityDisplayWidget_t::applyStyles()
{
    const QString mode = guiSettings_t::get().modeTag();
    for (int i = 0; i < itemCount; ++i) {
        const QString& q = d->qualities[i];
        d->values[i]->setProperty("quality", q);
        d->values[i]->setStyleSheet(q.isEmpty() ? QString() : styleManager_t::get().sheet({mode, q}));
    }
}

}
