// Replays the fuzzing corpus through the reader in an ordinary build, so the
// inputs that once crashed it stay in the test suite.
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <exception>

// Passes the bytes of each file in the given folder to the fuzz target, in name order so that runs
// compare. An unreadable file or an escaped exception stops the run with 1, and a wrong call with
// 2; an abort inside the target ends the process itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    // A missing folder also lists no files, so a mistyped path fails here instead of passing with
    // nothing replayed.
    if (files.isEmpty()) {
        std::fprintf(stderr, "no corpus in %s\n", argv[1]);
        return 2;
    }
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        try {
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                   static_cast<size_t>(bytes.size()));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), error.what());
            return 1;
        }
    }
    std::printf("%lld corpus files read\n", static_cast<long long>(files.size()));
    return 0;
}
