// Writes the user guide at build time: zafferina-guide-pdf OUT.pdf
#include "reports/guide/GuidePdf.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The GUI application object comes first because painting text into a PDF needs it. Its
    // argument list starts with the program name, so exactly two entries means one output path.
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: zafferina-guide-pdf OUT.pdf\n", stderr);
        // Exit code 2 means wrong usage; 1 means the file could not be written.
        return 2;
    }
    if (!GuidePdf::write(arguments.at(1))) {
        std::fprintf(stderr, "zafferina-guide-pdf: cannot write %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    return 0;
}
