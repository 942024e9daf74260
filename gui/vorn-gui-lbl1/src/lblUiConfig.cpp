/*
 * Builds the LBL coordinate-system form and wires it to the device: Query asks the device for its
 * current system, Apply checks the selector's choice and hands it to the device, and Reset puts
 * the device's last reported system back into the selector. update is the single refresh path, run
 * at construction, on each positionTargetCoordSysIdUpdated and when the device is destroyed; it
 * rewrites the current-value label and then calls reset.
 */
#include <vorn-gui-lbl1/lblUiConfig.h>

#include <vorn-message-lbl1/remoteLblDevice.h>

#include <lxgeodesy-gui1/coordSystemSelector.h>
#include <lxgeodesy1/coordSystem.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace vorn_common_qt;
using lxgeodesy::coordSystemIdentifier_t;
using lxgeodesy::gui::coordSystemSelector_t;

namespace vorn_common_qt_gui {

// The widgets are children of the form and are freed by Qt; only the struct is deleted by the
// destructor.
struct lblUiConfig_t::private_t {
    QPointer<remoteLblDevice_t> device;
    QLabel* coordSysLabel = nullptr;
    coordSystemSelector_t* selector = nullptr;
    QLabel* messageLabel = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

namespace {
// The geodesy library's name of the system; the raw names when it does not know them.
QString systemName(const coordSysId_t& id)
{
    const std::string name = lxgeodesy::getCoordSystem(id.datumId, id.zoneId, -1.0).name();
    // An empty name from the library is taken to mean an unknown system.
    if (!name.empty())
        return QString::fromStdString(name);
    // Example: datum wgs84 with zone utm_15n would show as "wgs84 / utm_15n" when the library
    // gives no name.
    return QString::fromStdString(id.datumId + " / " + id.zoneId);
}

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(QStringLiteral("--"), parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text, so device-supplied names are never read as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
}

lblUiConfig_t::lblUiConfig_t(remoteLblDevice_t* device) : d(new private_t)
{
    d->device = device;
    buildForm();

    auto* queryButton = new QPushButton(tr("Query"), this);
    queryButton->setObjectName(QStringLiteral("Query"));
    d->buttonBox->addButton(queryButton, QDialogButtonBox::ActionRole);
    connect(queryButton, &QPushButton::clicked, this, &lblUiConfig_t::query);
    // Apply and Reset exist because buildForm created the box with those standard buttons;
    // button() returns null for any other kind.
    connect(d->buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &lblUiConfig_t::submit);
    connect(d->buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &lblUiConfig_t::reset);

    if (device) {
        connect(device, &remoteDevice_t::positionTargetCoordSysIdUpdated, this, &lblUiConfig_t::update);
        // The lambda refreshes at once, so the label shows no data as soon as the device goes; its
        // context is this, so the connection ends with the form.
        connect(device, &QObject::destroyed, this, [this] {
            d->device = nullptr;
            update();
        });
    }
    d->selector->showType(coordSystemSelector_t::projectedSystems);
    // Made before update, so a valid device answer then replaces it through reset.
    d->selector->selectCoordSystem(coordSystemIdentifier_t("wgs84", "utm_15n", -1.0));
    update();
}

lblUiConfig_t::~lblUiConfig_t() { delete d; }

void lblUiConfig_t::buildForm()
{
    setObjectName(QStringLiteral("lblUiConfig"));
    setWindowTitle(QStringLiteral("Form"));
    resize(565, 220);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    auto* group = new QGroupBox(tr("Coordinate System for North/East Offsets"), this);
    group->setObjectName(QStringLiteral("coordSysGroup"));
    auto* grid = new QGridLayout(group);
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    auto* title = new QLabel(tr("Current Value:"), group);
    title->setObjectName(QStringLiteral("coordSysTitleLabel"));
    grid->addWidget(title, 0, 0);
    // The expanding spacer pushes the value label to the right edge.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    d->coordSysLabel = valueLabel(group, "coordSysLabel");
    grid->addWidget(d->coordSysLabel, 0, 2);
    d->selector = new coordSystemSelector_t(group);
    d->selector->setObjectName(QStringLiteral("coordSysSelector"));
    grid->addWidget(d->selector, 1, 0, 1, 3);
    d->messageLabel = new QLabel(group);
    d->messageLabel->setObjectName(QStringLiteral("messageLabel"));
    d->messageLabel->setTextFormat(Qt::PlainText);
    grid->addWidget(d->messageLabel, 2, 0);
    verticalLayout->addWidget(group);

    // The expanding spacer keeps the button row at the bottom of the form.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* buttonsGroup = new QGroupBox(this);
    buttonsGroup->setObjectName(QStringLiteral("buttonsGroup"));
    auto* buttonsLayout = new QHBoxLayout(buttonsGroup);
    buttonsLayout->setObjectName(QStringLiteral("horizontalLayout_5"));
    d->buttonBox = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset, buttonsGroup);
    d->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonsLayout->addWidget(d->buttonBox);
    verticalLayout->addWidget(buttonsGroup);
}

void lblUiConfig_t::query()
{
    // Nothing in the form changes here; the label moves only when positionTargetCoordSysIdUpdated
    // runs update.
    if (d->device)
        d->device->queryTargetCoordSysId();
}

void lblUiConfig_t::submit()
{
    if (!d->device)
        return;
    const coordSystemIdentifier_t id = d->selector->coordSystemId();
    // The model also refuses a system the engine cannot keep (a geographic one).
    if (!id.isValid() || !d->device->setTargetCoordSysId(coordSysId_t(id.datumId(), id.zoneId()))) {
        // An invalid selection and a refusal by setTargetCoordSysId show the same message.
        d->messageLabel->setText(tr("No valid coordinate system selected"));
        return;
    }
    // Success only clears the message; the current-value label still waits for the device's update
    // signal.
    d->messageLabel->clear();
}

void lblUiConfig_t::reset()
{
    // Without a device or a valid reported system the selector keeps what it shows, so the
    // preselection or the user's pick survives.
    if (!d->device || !d->device->positionTargetCoordSysId().isValid())
        return;
    const coordSysId_t& id = d->device->positionTargetCoordSysId();
    d->selector->selectCoordSystem(coordSystemIdentifier_t(id.datumId, id.zoneId, -1.0));
}

void lblUiConfig_t::update()
{
    if (d->device && d->device->positionTargetCoordSysId().isValid())
        d->coordSysLabel->setText(systemName(d->device->positionTargetCoordSysId()));
    else
        d->coordSysLabel->setText(NoDataString);
    // Every refresh also resets the selector, so a choice not yet applied is overwritten whenever
    // the device reports a valid system.
    reset();
}

}
