// The start-up peer: a Qt program that shows one label and nothing else.

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Zafferina"));
    label.show();
    return app.exec();
}
