// An empty window of the program's client size, for comparing start-up time and memory.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Minimal"));
    w.setFixedSize(978, 680);
    w.move(15, 11);
    w.show();
    return app.exec();
}
