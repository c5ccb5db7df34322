#include "LocalPageView.h"
#include "StartUp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    torvel::LocalPageView::prepareProcess();
    QApplication application(argc, argv);
    return torvel::StartUp::run(application);
}
