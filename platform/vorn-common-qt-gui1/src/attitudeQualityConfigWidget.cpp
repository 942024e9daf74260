#include <vorn-common-qt-gui1/attitudeQualityConfigWidget.h>

#include <QFormLayout>
#include <QLabel>

namespace vorn_common_qt_gui {

attitudeQualityConfigWidget_t::attitudeQualityConfigWidget_t(QWidget* parent) : qualityConfigWidget_t(parent) {
    setObjectName(QStringLiteral("attitudeQualityConfigWidget"));
    auto* form = new QFormLayout(this);
    // Each of the three rows shows a fixed label, so the widget sets nothing and only describes
    // the rule that the display widget applies.
    for (const QString& title : {tr("Roll:"), tr("Pitch:"), tr("Heave:")})
        form->addRow(title, new QLabel(tr("good while at most 3 s old"), this));
}

attitudeQualityConfigWidget_t::~attitudeQualityConfigWidget_t() = default;

}
