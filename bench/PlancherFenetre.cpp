// The floor of a start: an empty Qt Widgets window of the viewer's size,
// shown, with nothing else made or read.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.resize(381, 313);
    fenetre.show();
    return application.exec();
}
