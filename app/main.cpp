#include "form1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Window managers title an untitled box with this, such as the time-out message.
    QApplication::setApplicationName(QStringLiteral("Смекалон"));
    QApplication::setDesktopFileName(QStringLiteral("ru.smekalon.Smekalon"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
    Form1 form;
    form.show();
    return app.exec();
}
