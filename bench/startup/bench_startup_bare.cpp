// A bare Qt Widgets window (a label in a window), the measure the program's start-up is held
// against; started by bench_startup.
#include "PaintedMark.h"

#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PaintedMark mark([](QWidget* window) { return window->inherits("QLabel"); });
    QLabel window(QStringLiteral("Acceso al sistema"));
    window.resize(400, 200);
    window.show();
    return app.exec();
}
