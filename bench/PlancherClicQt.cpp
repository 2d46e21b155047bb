// What Qt Widgets alone cost a click: a window of the viewer's size that, on
// each release of a mouse button, fills a 250 x 250 image where the viewer
// draws its picture and has Qt repaint that area from it, through the
// same event path, repaint and backing store as the viewer's.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class Zone final : public QWidget {
public:
    explicit Zone(QWidget* parent) : QWidget(parent), image_(250, 250, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        image_.fill(QColor(128, 128, 128));
    }
    void Change()
    {
        rouge_ = !rouge_;
        image_.fill(rouge_ ? QColor(192, 0, 0) : QColor(0, 0, 0));
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter peintre(this);
        peintre.drawImage(event->rect(), image_, event->rect());
    }

private:
    QImage image_;
    bool rouge_ = false;
};

class Fenetre final : public QWidget {
public:
    Fenetre() : zone_(this) { zone_.setGeometry(0, 32, 250, 250); }

protected:
    void mouseReleaseEvent(QMouseEvent*) override { zone_.Change(); }

private:
    Zone zone_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Fenetre fenetre;
    fenetre.resize(381, 313);
    fenetre.move(800, 400); // clear of the viewer's window and of the Xlib one
    fenetre.show();
    return application.exec();
}
