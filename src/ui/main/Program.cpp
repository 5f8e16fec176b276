#include "ui/main/Program.h"

#include "ui/main/Fonts.h"
#include "ui/main/Main.h"
#include "ui/main/QtServices.h"

#include <QApplication>

int RunProgram(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QApplication::setApplicationName(QStringLiteral("VexaZedudadIvuve"));
    // No display name: Qt would append it to every dialog's and message box's caption.
    QApplication::setFont(ProportionalFont(12));
    Q_INIT_RESOURCE(vzi);

    TQtMessages messages;
    TQtSettingsStore store;
    TQtFileDialogs dialogs;
    const QStringList args = QApplication::arguments();
    TfrmRdmMain window({&messages, &store, &dialogs, {}}, args.size() > 1 ? args[1] : QString());
    messages.SetParent(&window);
    window.show();
    return application.exec();
}
