// The floor of a start: an empty Qt Widgets window of the viewer's size,
// shown, with nothing else made or read. With --texte, one line of text in
// it: the least that a window showing any text costs, its fonts found and
// its glyphs drawn.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.resize(381, 313);
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--texte"))
        (new QLabel(QStringLiteral("Taille de l'image (maxi 250 x 250)"), &fenetre))->move(8, 0);
    fenetre.show();
    return application.exec();
}
