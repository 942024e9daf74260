/*
 * Creates sound players. create uses an installed factory when one is set, and otherwise a
 * built-in player over QSoundEffect that keeps one effect and reloads it only when the file
 * changes.
 */
#include <vorn-common-qt-gui1/soundPlayer.h>

#include <QSoundEffect>
#include <QUrl>

namespace vorn_common_qt_gui {

namespace {
class effectPlayer_t : public soundPlayer_t {
public:
    explicit effectPlayer_t(QObject* parent) : soundPlayer_t(parent) {}
    void play(const QString& filePath, int loops) override {
        if (!effect_)
            effect_ = new QSoundEffect(this);
        const QUrl url = QUrl::fromLocalFile(filePath);
        if (effect_->source() != url)
            effect_->setSource(url);
        // Negative loops mean loop forever, and 0 is raised to 1, so play always sounds at least
        // once.
        effect_->setLoopCount(loops < 0 ? int(QSoundEffect::Infinite) : std::max(1, loops));
        effect_->play();
    }
    void stop() override {
        if (effect_)
            effect_->stop();
    }
    bool isPlaying() const override { return effect_ && effect_->isPlaying(); }

private:
    QSoundEffect* effect_ = nullptr;   // made on first play: no audio setup for silent indicators
};

soundPlayer_t::factory_t& factory() {
    static soundPlayer_t::factory_t f;
    return f;
}
}

soundPlayer_t* soundPlayer_t::create(QObject* parent) {
    if (factory())
        return factory()(parent);
    return new effectPlayer_t(parent);
}

// An empty factory brings back the built-in player.
void soundPlayer_t::setFactory(factory_t f) { factory() = std::move(f); }

}
