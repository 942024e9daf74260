/*
 * Decides whether the operator may add points or objects right now. Each public gate reads its
 * manager's loading flag and passes it, with a title and a text, to one shared helper. While a
 * load runs, the helper shows a translated warning and answers false, so the caller adds nothing.
 * Otherwise it answers true and shows nothing.
 */
#include "surveyAdditions.h"

#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/pointManager.h>

#include <QCoreApplication>

namespace hestrel::overhead {

namespace {
// QT_TRANSLATE_NOOP only marks the strings for extraction, so they arrive untranslated and are
// translated here in the same "surveyAdditions" context.
bool takesAdditions(bool loading, const char* title, const char* text) {
    if (!loading)
        return true;
    operatorPrompts_t::current().warning(QCoreApplication::translate("surveyAdditions", title),
                                         QCoreApplication::translate("surveyAdditions", text));
    return false;
}
}

bool pointsTakeAdditions() {
    return takesAdditions(pointManager_t::instance().isLoading(), QT_TRANSLATE_NOOP("surveyAdditions", "Points Busy"),
                          QT_TRANSLATE_NOOP("surveyAdditions", "The points of the project are still being loaded, so "
                                                               "nothing was added.  Please try again when loading has "
                                                               "finished."));
}

bool objectsTakeAdditions() {
    return takesAdditions(objectManager_t::instance().isLoading(), QT_TRANSLATE_NOOP("surveyAdditions", "Objects Busy"),
                          QT_TRANSLATE_NOOP("surveyAdditions", "The objects of the project are still being loaded, so "
                                                               "nothing was added.  Please try again when loading has "
                                                               "finished."));
}

}
