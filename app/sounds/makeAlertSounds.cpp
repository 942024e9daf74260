// Writes the console's default alert sounds into the folder given as the
// only argument.
#include "alertTones.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <sounds folder>\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folder already exists, so running the tool again rewrites the
    // files in place.
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const dravel::alertTone_t& tone : dravel::alertTones()) {
        QSaveFile file(dir.filePath(QString::fromLatin1(tone.fileName)));
        // QSaveFile replaces the target only on commit, so a failure leaves any earlier file
        // whole; the loop stops at the first failure.
        if (!file.open(QIODevice::WriteOnly) || file.write(dravel::toneWav(tone)) < 0 || !file.commit()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
