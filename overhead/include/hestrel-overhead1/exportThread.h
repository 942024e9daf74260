#pragma once
// Exports one project on a worker thread. The fields are written before start
// and the status is read after finished.

#include <hestrel-overhead1/dirCopyStatusType.h>

#include <QString>
#include <QThread>

class exportThread_t : public QThread {
    Q_OBJECT
public:
    explicit exportThread_t(QObject* parent = nullptr);

    hestrel::overhead::dirCopyStatusType_t status = hestrel::overhead::dirCopyUnknownError;
    QString projectName;
    QString destination;

protected:
    void run() override;
};
