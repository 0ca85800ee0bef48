#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGraphicsScene scene(0, 0, 600, 360);
    QGraphicsView view(&scene);
    view.resize(600, 360);
    view.show();
    return app.exec();
}
