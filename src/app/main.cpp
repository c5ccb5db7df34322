/*
 * Pins the run's time zone and prepares the process before QApplication exists, then runs StartUp.
 */
#include "LocalPageView.h"
#include "StartUp.h"
#include "dataset/LocalTimeZone.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    torvel::LocalTimeZone::pinForRun();
    torvel::LocalPageView::prepareProcess();
    QApplication application(argc, argv);
    return torvel::StartUp::run(application);
}
