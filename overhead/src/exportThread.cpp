/*
 * Runs projectManager_t's exportProject on the worker thread, storing its result in status.
 */
#include <hestrel-overhead1/exportThread.h>

#include <hestrel-overhead1/projectManager.h>

exportThread_t::exportThread_t(QObject* parent) : QThread(parent) {}

void exportThread_t::run() {
    status = hestrel::overhead::projectManager_t::instance().exportProject(projectName, destination);
}
