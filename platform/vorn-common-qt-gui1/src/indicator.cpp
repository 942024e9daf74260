/*
 * Framed light with a title and a text line, which can play an alert sound. The sound settings
 * decide whether triggerAlert plays anything. The player is created only on the first alert, and
 * clearSound stops it.
 */
#include <vorn-common-qt-gui1/indicator.h>
#include <vorn-common-qt-gui1/soundPlayer.h>

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vorn_common_qt_gui {

struct indicator_t::private_t {
    QLabel* title = nullptr;
    QLabel* text = nullptr;
    alertSoundSettings_t sound;
    soundPlayer_t* player = nullptr;
};

// The light is a group box, so that style sheets aimed at group boxes in a
// dock colour it.
indicator_t::indicator_t(QWidget* parent) : QFrame(parent), d(new private_t) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(this);
    outer->addWidget(box);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 2);
    d->title = new QLabel(box);
    d->text = new QLabel(box);
    d->title->setAlignment(Qt::AlignCenter);
    d->text->setAlignment(Qt::AlignCenter);
    layout->addWidget(d->title);
    layout->addWidget(d->text);
}

indicator_t::~indicator_t() { delete d; }

void indicator_t::setTitle(const QString& title) { d->title->setText(title); }
QString indicator_t::title() const { return d->title->text(); }
void indicator_t::setText(const QString& text) { d->text->setText(text); }
QString indicator_t::text() const { return d->text->text(); }

void indicator_t::setAlertSoundSettings(const alertSoundSettings_t& settings) {
    d->sound = settings;
    // Disabling the alert also stops a sound that is already playing.
    if (!settings.enabled)
        clearSound();
}

const alertSoundSettings_t& indicator_t::alertSoundSettings() const { return d->sound; }

bool indicator_t::isSounding() const { return d->player && d->player->isPlaying(); }

void indicator_t::triggerAlert() {
    // Nothing plays while alerts are disabled or no sound file is set.
    if (!d->sound.enabled || d->sound.soundFile.isEmpty())
        return;
    // The player is created on first use with this indicator as its parent.
    if (!d->player)
        d->player = soundPlayer_t::create(this);
    // Repeat passes -1 as the loop count; otherwise the configured loop count is passed.
    d->player->play(d->sound.soundFile, d->sound.repeat ? -1 : int(d->sound.loops));
}

void indicator_t::clearSound() {
    if (d->player)
        d->player->stop();
}

}
