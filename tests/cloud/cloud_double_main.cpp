// Runs the business API's stand-in by hand: wexa_cloud_double [port]
#include "cloud_double.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0, which lets the double take a free port; the printed
    // address then shows which.
    const quint16 port = argc > 1 ? static_cast<quint16>(QByteArray(argv[1]).toUInt()) : 8765;
    try {
        wexa::test::CloudDouble server(port);
        std::printf("Cloud double listening at %s\n", qPrintable(server.baseUrl()));
        // exec() blocks from here on, so a piped stdout would otherwise hold the address back.
        std::fflush(stdout);
        return app.exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
