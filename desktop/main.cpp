/*
 * Runs the application's event loop and returns its exit code, shutting logging down while the
 * application object still exists.
 */
#include "app/QuitOnSignal.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmocommon/Logger.h>

#include <QDebug>

#include <iostream>

int main(int argc, char** argv)
{
    int result = 0;
    {
        zorvan_desktopclient::Zorvan_desktopApplication application(argc, argv);
        zorvan_desktopclient::QuitOnSignal quitOnSignal;
        qInfo() << "[LAUNCHER] " << "Start Client...";
        result = application.exec();
        qInfo() << "[LAUNCHER] " << "Client stopped...";
        // Restores Qt's default handler before the logger ends, so later Qt messages do not reach
        // it.
        qInstallMessageHandler(nullptr);
        velmocommon::terminateLogger();
        std::cout << "[LAUNCHER] " << "Logger stopped..." << std::endl;
    }
    return result;
}
