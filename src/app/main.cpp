#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Torvel Production Control"));
    QLabel window(QStringLiteral("Torvel Production Control"));
    window.resize(866, 701);
    window.show();
    return QApplication::exec();
}
