#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Window managers title an untitled box with this, such as the time-out message.
    QApplication::setApplicationName(QStringLiteral("Смекалон"));
    Form1 form;
    form.show();
    return app.exec();
}
