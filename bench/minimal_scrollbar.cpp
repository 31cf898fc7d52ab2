// The yardstick for a change while dragging: a window of the program's size holding one scroll
// bar of the same size, range, position and style as "poloha objektu", nothing else.
#include <QApplication>
#include <QScrollBar>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QWidget w;
    w.setWindowTitle(QStringLiteral("Minimal scroll bar"));
    w.setFixedSize(978, 680);
    w.move(15, 11);
    auto* bar = new QScrollBar(Qt::Horizontal, &w);
    bar->setGeometry(392, 16, 161, 17);
    bar->setRange(40, 460);
    bar->setValue(300);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setFocusPolicy(Qt::StrongFocus);
    w.show();
    bar->setFocus();
    return app.exec();
}
