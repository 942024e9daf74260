#pragma once
// The alert status lines of the overhead window's tool bar and the daily
// alert log. The newest message shows first, coloured by its level (8 to 10
// red, 4 to 7 yellow); every 5 s without a new message the lines shift by one.
// While logging is on, each shown message is appended to
// <project>/data/<yyyyMMdd>.msgs, one file a UTC day of the data clock, each
// line "<local time>,<level>,<message>". Messages below the minimum alert
// level are neither shown nor logged. A log that cannot be opened or written
// is reported to the operator once for that file; messages are still shown.
// GUI thread only; the file is written inside addAlert.

#include <QString>
#include <QWidget>

namespace hestrel::overhead {

class alertStatusWidget_t : public QWidget {
    Q_OBJECT
public:
    static constexpr int AGEING_INTERVAL_MS = 5000;

    explicit alertStatusWidget_t(unsigned lines = 2, QWidget* parent = nullptr);
    ~alertStatusWidget_t() override;

    // The shown text and style sheet of a line, 0 the newest.
    QString lineText(unsigned index) const;
    QString lineStyleSheet(unsigned index) const;
    // The open log file's path, empty while none is open.
    QString logFilePath() const;

public slots:
    void addAlert(const QString& message, unsigned alertLevel);
    void handleNewProject();
    void updateMinimumAlertLevel();
    void setLoggingEnabled(bool enabled);
    void closeLogFile();

private slots:
    void ageAlerts();

private:
    void getNewFilename();
    void openLogFile();
    void writeLogLine(const QString& message, unsigned alertLevel);
    void reportLogFailure(const QString& path, const QString& error);
    struct private_t;
    private_t* d;
};

}
