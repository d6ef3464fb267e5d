// The program's entry: one running copy at a time, the application object,
// every window created in a fixed order with the settings of the last run,
// then the message loop; the settings are kept again when it is to end.
#include "Application.h"
#include "MainWindow.h"
#include "ProgramSettings.h"
#include "ProgramWindows.h"
#include "SingleInstance.h"

#include <QIcon>

#include <exception>

int main(int argc, char** argv) {
    Application app(argc, argv);
    app.setApplicationName(QStringLiteral("skaki"));
    app.setTitle(QStringLiteral("Σκάκι"));
    app.setWindowIcon(QIcon(QStringLiteral(":/app/skaki.svg")));

    SingleInstance instance(QStringLiteral("skaki.lock"));
    if (!instance.isOnlyCopy()) {
        SingleInstance::showAlreadyRunning();
        return 0;
    }

    try {
        const ProgramSettings settings;
        createWindows(new MainWindow());
        settings.restore();
        mainWindow->show();
        settings.reopenWindows();
        // Kept while every window still shows as the user left it: quitting
        // closes the others before the loop ends.
        app.onQuit = [&settings] { settings.save(); };
        app.exec();
        app.onQuit = nullptr;
    } catch (const std::exception& e) {
        Application::showBox(QMessageBox::Critical, app.title(), QString::fromUtf8(e.what()));
    }

    destroyWindows();
    return 0;
}
