/*
 * A page whose only content is a fixed notice that the receiver takes no configuration. The notice
 * is held at the top by a stretch below it. The device argument is ignored, and the title becomes
 * the window title.
 */
#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

#include <QLabel>
#include <QVBoxLayout>

namespace vorn_common_qt_gui {

const QString rovanUiNoConfigPage_t::noConfigText = QStringLiteral("This receiver takes no configuration.");

rovanUiNoConfigPage_t::rovanUiNoConfigPage_t(vorn_common_qt::remoteRovanDevice_t*, const QString& title)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(noConfigText, this);
    label->setObjectName(QStringLiteral("noConfigLabel"));
    layout->addWidget(label);
    layout->addStretch(1);
}

rovanUiNoConfigPage_t::~rovanUiNoConfigPage_t() = default;

}
