// The floor the start of Zandivo is measured against: a main window of the
// same Qt with a menu bar and a label, nothing else.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Qt-Fenster"));
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addAction(QStringLiteral("&Beenden"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Hilfe"))->addAction(QStringLiteral("&Info"));
    window.setCentralWidget(new QLabel(QStringLiteral("Ein leeres Fenster")));
    window.resize(984, 682);
    window.show();
    return QApplication::exec();
}
