#include "ui/main/Startup.h"

#include "ui/main/FormVekRech.h"
#include "ui/common/MessageDialogs.h"
#include "ui/controls/DeferredPictureStyle.h"
#include "core/system/AppPaths.h"
#include "core/system/GermanQtTexts.h"
#include "core/system/PrinterListQuery.h"
#include "core/system/SingleInstance.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QTranslator>

void InstallFontSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

void InitZandivoResources()
{
    Q_INIT_RESOURCE(zandivo);
}

int RunZandivo(QApplication &app)
{
    InitZandivoResources();
    QApplication::setApplicationName(QStringLiteral("Zandivo"));
    QApplication::setOrganizationName(QStringLiteral("Zandivo"));
    QApplication::setDesktopFileName(QStringLiteral("zandivo"));
    QApplication::setStyle(new TDeferredPictureStyle);

    // The lock is held until this function returns.
    const TSingleInstance instance;
    if (!instance.IsFirst()) {
        MessageDlg(nullptr, QStringLiteral("Zandivo wurde bereits gestartet!"), TMsgSymbol::Information);
        return 0;
    }

    // The printers are asked for in a helper process while the window is
    // built; the printing libraries come into this one only when it prints.
    TPrinterListQuery printers(PrinterListHelperFor(QCoreApplication::applicationDirPath()));
    // Qt's own dialogs (file choosers, input boxes) speak German too.
    QTranslator qtTexts;
    InstallGermanQtTexts(qtTexts);
    InstallFontSubstitutions();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    TFormVekRech window;
    if (!window.FormCreate(&printers))
        return 1;

    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&window, &TFormVekRech::Closed, &app, &QApplication::quit);
    window.ShowAsSaved();
    const int exitCode = QApplication::exec();
    window.FormDestroy();
    return exitCode;
}
