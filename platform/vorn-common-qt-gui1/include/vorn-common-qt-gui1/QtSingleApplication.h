#pragma once

#include <QApplication>
#include <QString>

namespace vorn_common_qt_gui {

// A QApplication of which one instance runs per user and application id.
// The instance that holds the lock file owns a local socket (readable and
// writable by the user only); later instances hand it a text through
// sendMessage and learn from the answer that it runs.
class QtSingleApplication : public QApplication {
    Q_OBJECT
public:
    // Qt 6 dropped QApplication::Type; callers keep passing a type.
    enum Type { Tty, GuiClient, GuiServer };

    QtSingleApplication(const QString& id, int& argc, char** argv, Type type = GuiClient);
    ~QtSingleApplication() override;

    const QString& id() const;
    // True when this process holds the per-user lock, so no other instance runs.
    bool isPrimary() const;
    // Sends the text to the running instance; true when it took the text.
    // Without another instance it returns false at once.
    bool sendMessage(const QString& message, int timeoutMs = 5000);
    // With true, this instance starts receiving the messages of later ones.
    bool initialize(bool receive = true);

    // Where the socket and lock file of an id live: the per-user runtime folder.
    static QString serverPath(const QString& id);

signals:
    void messageReceived(const QString& message);

private:
    struct private_t;
    private_t* d;
};

}
