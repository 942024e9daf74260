/*
 * Edits one alert: enabled, sound enabled, sound file, and either a distance or a heading
 * deviation. Each row shows the value in force in bold next to its editor. setAlert loads a copy
 * and fills both columns. submit validates the editors, writes them back into that copy and
 * accepts, so a caller can read the result through alert(). The sound list holds the .wav files in
 * the context's sounds directory and is refreshed when a watcher reports a change. Play Sound
 * plays the selected file through a player made on first use.
 */
#include <hestrel-overhead1/dlgAlertSettingDetails.h>

#include <hestrel-overhead1/operatorPrompts.h>

#include <hestrel1/context.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/distanceEdit.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/soundPlayer.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace hestrel::overhead {

namespace {
QString yesNo(bool on) { return on ? vorn_common_qt::YesString : vorn_common_qt::NoString; }
// Converts radians to degrees with two decimals, zero-padded to width: 0.1 rad at width 5 gives
// "05.73", which fits the deviation input mask. Width 0 adds no padding.
QString degrees(double radians, int width) {
    return QStringLiteral("%1").arg(radians * 180.0 / M_PI, width, 'f', 2, QLatin1Char('0'));
}

// One row of the settings grid: a name, the value in force in bold, an editor.
struct row_t {
    QLabel* name = nullptr;
    QLabel* current = nullptr;
    QWidget* editor = nullptr;
    void setVisible(bool visible) const {
        name->setVisible(visible);
        current->setVisible(visible);
        editor->setVisible(visible);
    }
};
}

struct dlgAlertSettingDetails_t::private_t {
    QLabel* alertName = nullptr;
    QComboBox* enabled = nullptr;
    QComboBox* soundEnabled = nullptr;
    QComboBox* sound = nullptr;
    vorn_common_qt_gui::distanceEdit_t* distance = nullptr;
    QLineEdit* deviation = nullptr;
    // Rows 0 to 4 are enabled, sound enabled, sound, distance and deviation, in the order of the
    // table in the constructor.
    row_t rows[5];
    alert_t alert;
    QFileSystemWatcher* watcher = nullptr;
    hestrel::context_t* context = nullptr;
    vorn_common_qt_gui::soundPlayer_t* player = nullptr;

    // Without a context the path is empty: playSound then does nothing, and submit stores an empty
    // sound file.
    QString soundPath(const QString& name) const { return context ? context->soundFilePath(name) : QString(); }
};

dlgAlertSettingDetails_t::dlgAlertSettingDetails_t(hestrel::context_t* context, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), d(new private_t) {
    d->context = context;
    setObjectName(QStringLiteral("dlgAlertSettingDetails"));
    setWindowTitle(tr("Alert Details"));

    auto* nameRow = new QHBoxLayout;
    nameRow->addStretch();
    nameRow->addWidget(new QLabel(tr("Alert:"), this));
    d->alertName = new QLabel(QStringLiteral("--"), this);
    d->alertName->setObjectName(QStringLiteral("alertName"));
    QFont bold = d->alertName->font();
    bold.setBold(true);
    d->alertName->setFont(bold);
    nameRow->addWidget(d->alertName);
    nameRow->addStretch();

    auto* settings = new QGroupBox(tr("Alert Settings"), this);
    auto* grid = new QGridLayout(settings);
    d->enabled = new QComboBox(settings);
    d->soundEnabled = new QComboBox(settings);
    // Index 0 is No and index 1 is Yes; setAlert and submit both depend on that order.
    for (QComboBox* combo : {d->enabled, d->soundEnabled})
        combo->addItems({tr("No"), tr("Yes")});
    d->sound = new QComboBox(settings);
    d->distance = new vorn_common_qt_gui::distanceEdit_t(settings);
    d->distance->allowNegative(false);
    d->deviation = new QLineEdit(settings);
    // The mask asks for two digits on each side of the point, with a space as the blank character.
    d->deviation->setInputMask(QStringLiteral("99.99; "));
    d->deviation->setMaxLength(5);
    d->deviation->setText(QStringLiteral("00.00"));
    const struct { const char* name; const char* object; QWidget* editor; } rows[] = {
        {"Enabled:", "enabled", d->enabled},
        {"Sound Enabled:", "soundEnabled", d->soundEnabled},
        {"Sound:", "sound", d->sound},
        {"Distance:", "distance", d->distance},
        {"Heading Deviation:", "deviation", d->deviation},
    };
    for (int i = 0; i < 5; ++i) {
        row_t& row = d->rows[i];
        row.name = new QLabel(tr(rows[i].name), settings);
        row.current = new QLabel(QStringLiteral("--"), settings);
        row.current->setFont(bold);
        row.current->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.current->setObjectName(QLatin1String(rows[i].object) + QStringLiteral("Label"));
        row.editor = rows[i].editor;
        // Object names are formed from the key, such as "enabledLabel" and "enabledEditor".
        row.editor->setObjectName(QLatin1String(rows[i].object) + QStringLiteral("Editor"));
        grid->addWidget(row.name, i, 0);
        grid->addWidget(row.current, i, 1);
        grid->addWidget(row.editor, i, 2);
    }

    auto* buttonGroup = new QGroupBox(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, buttonGroup);
    QPushButton* play = buttons->addButton(tr("Play Sound"), QDialogButtonBox::ActionRole);
    play->setObjectName(QStringLiteral("playSound"));
    (new QVBoxLayout(buttonGroup))->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(settings);
    layout->addWidget(buttonGroup);
    resize(500, 275);

    connect(buttons, &QDialogButtonBox::accepted, this, &dlgAlertSettingDetails_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(play, &QPushButton::clicked, this, &dlgAlertSettingDetails_t::playSound);
    d->watcher = new QFileSystemWatcher(this);
    // The directory is watched only if it exists; otherwise the list is filled once and never
    // refreshed.
    if (context && !context->soundsDir().isEmpty() && QFileInfo(context->soundsDir()).isDir())
        d->watcher->addPath(context->soundsDir());
    connect(d->watcher, &QFileSystemWatcher::directoryChanged, this, &dlgAlertSettingDetails_t::getSoundsList);
    getSoundsList();
}

dlgAlertSettingDetails_t::~dlgAlertSettingDetails_t() { delete d; }

const alert_t& dlgAlertSettingDetails_t::alert() const { return d->alert; }

void dlgAlertSettingDetails_t::setAlert(const alert_t& alert) {
    d->alert = alert;
    d->alertName->setText(alertTypeString(alert.type));
    d->enabled->setCurrentIndex(alert.enabled ? 1 : 0);
    d->rows[0].current->setText(yesNo(alert.enabled));
    d->soundEnabled->setCurrentIndex(alert.sound.enabled ? 1 : 0);
    d->rows[1].current->setText(yesNo(alert.sound.enabled));
    // The combo holds bare file names, so the stored path is matched by its name only.
    const QString soundName = QFileInfo(alert.sound.soundFile).fileName();
    // A name not in the list gives index -1, which leaves no sound selected.
    d->sound->setCurrentIndex(d->sound->findText(soundName, Qt::MatchExactly | Qt::MatchCaseSensitive));
    d->rows[2].current->setText(soundName);
    const vorn_common_qt::distanceUnit_t unit = vorn_common_qt_gui::guiSettings_t::get().distanceUnit();
    if (alert.numericValueType == numericDistance) {
        // The stored distance is in metres; both the label and the editor show it in the GUI's
        // current distance unit.
        d->rows[3].current->setText(vorn_common_qt::distanceString(alert.value, unit, 2));
        d->distance->setDistance(vorn_common_qt::convertDistance(alert.value, vorn_common_qt::distanceMetres, unit), unit);
    } else if (alert.numericValueType == numericAngle) {
        d->rows[4].current->setText(degrees(alert.value, 0));
        d->deviation->setText(degrees(alert.value, 5));
    }
    // For an alert with neither numeric type, both the distance row and the deviation row are
    // hidden.
    d->rows[3].setVisible(alert.numericValueType == numericDistance);
    d->rows[4].setVisible(alert.numericValueType == numericAngle);
}

void dlgAlertSettingDetails_t::submit() {
    double value = 0.0;
    if (d->alert.numericValueType == numericDistance) {
        value = d->distance->meters();
        // An empty or unreadable distance would become an alert that can never fire.
        if (value == std::numeric_limits<double>::max()) {
            // The dialog stays open with the alert unchanged, so the operator can correct the
            // value.
            operatorPrompts_t::current().warning(tr("Error"), tr("The distance must be a number not less than 0."));
            return;
        }
    } else if (d->alert.numericValueType == numericAngle) {
        bool ok = false;
        value = d->deviation->text().toDouble(&ok);
        // An unreadable deviation becomes 0. Otherwise degrees become radians: "05.73" gives about
        // 0.1000.
        value = ok ? value * M_PI / 180.0 : 0.0;
    }
    d->alert.enabled = d->enabled->currentIndex() != 0;
    d->alert.sound.enabled = d->soundEnabled->currentIndex() != 0;
    // The full path is rebuilt from the selected name; with no selection or no context it is
    // empty.
    d->alert.sound.soundFile = d->soundPath(d->sound->currentText());
    d->alert.value = value;
    // accept() emits accepted, which is how the owning dialog learns to read alert().
    accept();
}

// A refresh keeps the operator's choice selected while the file is still there.
void dlgAlertSettingDetails_t::getSoundsList() {
    // Remembering the choice lets a refresh reselect it; if the file is gone, index -1 leaves
    // nothing selected.
    const QString chosen = d->sound->currentText();
    d->sound->clear();
    if (d->context)
        d->sound->addItems(QDir(d->context->soundsDir())
                               .entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    d->sound->setCurrentIndex(d->sound->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void dlgAlertSettingDetails_t::playSound() {
    const QString path = d->soundPath(d->sound->currentText());
    if (path.isEmpty())
        return;
    if (!d->player)
        d->player = vorn_common_qt_gui::soundPlayer_t::create(this);
    d->player->play(path, 1);
}

}
