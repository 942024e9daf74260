#pragma once

#include <QObject>

namespace vorn_common_qt { class remoteController_t; }

namespace hestrel {

// The console's side of the engine link: the engine controller and the
// notice that the console's configuration changed.
class controllerContext_t : public QObject {
    Q_OBJECT
public:
    explicit controllerContext_t(QObject* parent = nullptr);
    ~controllerContext_t() override;

    vorn_common_qt::remoteController_t* controller() const;
    // True once configurationModified arrived since the last clearModified.
    bool isModified() const;
    void clearModified();

public slots:
    void configurationModified();

signals:
    void modified();

private:
    struct private_t;
    private_t* d;
};

}
