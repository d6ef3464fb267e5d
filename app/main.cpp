// The program's entry: one running copy at a time (a second start hands the
// file it names to the first), the application object, every window created
// in a fixed order with the settings of the last run, then the message loop;
// the settings are kept again when it is to end.
#include "app/platform/Application.h"
#include "app/platform/FileHandOff.h"
#include "app/platform/SafeFile.h"
#include "app/windows/MainWindow.h"
#include "app/windows/ProgramSettings.h"
#include "app/windows/ProgramWindows.h"
#include "app/platform/SingleInstance.h"
#include "game/EngineProcess.h"

#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include <exception>
#include <memory>

using namespace skaki;

namespace {

// "skaki FILE": the first argument that is no option, as an absolute path,
// since a running copy may have another working folder.
QString FileToOpen(const QStringList& arguments) {
    for (qsizetype k = 1; k < arguments.size(); ++k)
        if (!arguments[k].startsWith(QLatin1Char('-')))
            return QFileInfo(arguments[k]).absoluteFilePath();
    return {};
}

} // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    app.setApplicationName(QStringLiteral("skaki"));
    app.setTitle(QStringLiteral("Σκάκι"));
    app.setWindowIcon(QIcon(QStringLiteral(":/app/skaki.svg")));
    const QString file = FileToOpen(app.arguments());
    const QString handOffSocket = QStringLiteral("skaki.files");

    SingleInstance instance(QStringLiteral("skaki.lock"));
    if (!instance.isOnlyCopy()) {
        if (file.isEmpty() || !FileHandOff::handOver(handOffSocket, file))
            SingleInstance::showAlreadyRunning();
        return 0;
    }
    instance.showProblem();
    // Only the one copy puts back files whose save was cut off.
    const QStringList recovered = RecoverInterruptedSaves();

    std::unique_ptr<ProgramWindows> windows;
    try {
        FileHandOff handOff(handOffSocket);
        const ProgramSettings store;
        windows = std::make_unique<ProgramWindows>();
        MainWindow* main = windows->mainWindow();
        const Settings kept = store.load();
        windows->applySettings(kept);
        main->show();
        windows->reopenWindows(kept);
        if (!recovered.isEmpty()) windows->showMessage(recovered.join(QStringLiteral("\n\n")));
        // Kept while every window still shows as the user left it: quitting
        // closes the others before the loop ends.
        // What the windows do not report stays as it was kept.
        app.onQuit = [&store, &windows] {
            Settings settings = store.load();
            windows->reportSettings(settings);
            store.save(settings);
        };
        QObject::connect(&handOff, &FileHandOff::fileReceived, main, [main](const QString& path) {
            main->openGameFrom(path);
            main->raise();
            main->activateWindow();
        });
        // Only now, so that no file handed over finds nobody to open it.
        handOff.listen();
        // Once the loop runs, so that a failure reaches the message window.
        if (!file.isEmpty()) QTimer::singleShot(0, main, [main, file] { main->openGameFrom(file); });
        app.exec();
        app.onQuit = nullptr;
    } catch (const std::exception& e) {
        Application::showBox(QMessageBox::Critical, app.title(), QString::fromUtf8(e.what()));
    }

    windows.reset();
    // The outside engines end on threads of their own: none is left behind,
    // running or unreaped.
    EngineProcess::waitUntilAllEnded(2000);
    return 0;
}
