#include "app/icon.h"
#include "platform/application.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    setProgramIcon();
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form1->show();
    Form1->activateWindow();
    const int code = app.exec();
    delete Form2;
    delete Form1;
    return code;
}
