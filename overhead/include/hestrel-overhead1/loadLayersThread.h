#pragma once
// Imports the drawings of a layers file's contents on a worker thread. Every
// layer listed is in the result, in file order; one whose drawing does not
// import carries its error text and no drawing. The layer manager copies the
// result on the GUI thread after finished().

#include <hestrel-overhead1/cadObject.h>

#include <lxconfig4/config.h>

#include <QThread>

#include <vector>

class loadLayersThread_t : public QThread {
    Q_OBJECT
public:
    explicit loadLayersThread_t(QObject* parent = nullptr);
    ~loadLayersThread_t() override;

    lxconfig::config_t config;
    std::vector<hestrel::overhead::cadObject_t> layers;

    // One layer of the file: its keys read and its drawing imported.
    static hestrel::overhead::cadObject_t importLayer(const QString& path, bool visible,
                                                      lxcad::distanceUnit_t unit);

protected:
    void run() override;
};
