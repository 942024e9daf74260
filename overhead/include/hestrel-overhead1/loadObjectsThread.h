#pragma once
// Reads the objects of an objects file's contents on a worker thread,
// converting their vertices there. The objects stay in its result list; the
// object manager copies them on the GUI thread after finished() and the next
// run deletes them.

#include <hestrel-overhead1/object.h>

#include <lxconfig4/config.h>

#include <QThread>
#include <vector>

class loadObjectsThread_t : public QThread {
    Q_OBJECT
public:
    explicit loadObjectsThread_t(QObject* parent = nullptr);
    ~loadObjectsThread_t() override;

    // Only while the thread is not running.
    void setConfig(const lxconfig::config_t& config);
    const std::vector<hestrel::overhead::object_t*>& objects() const;

protected:
    void run() override;

private:
    void clearObjects();
    lxconfig::config_t config_;
    std::vector<hestrel::overhead::object_t*> objects_;
};
