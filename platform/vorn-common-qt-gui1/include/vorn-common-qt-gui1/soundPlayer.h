#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace vorn_common_qt_gui {

// Plays one sound file. The console plays through QSoundEffect; tests install
// a factory whose players record what would have sounded.
class soundPlayer_t : public QObject {
    Q_OBJECT
public:
    using factory_t = std::function<soundPlayer_t*(QObject* parent)>;

    using QObject::QObject;
    // loops < 0 plays until stop().
    virtual void play(const QString& filePath, int loops) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

    static soundPlayer_t* create(QObject* parent);
    // An empty factory restores the QSoundEffect player.
    static void setFactory(factory_t factory);
};

}
