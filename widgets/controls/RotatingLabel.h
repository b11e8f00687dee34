#pragma once

#include <QLabel>
#include <QString>

class QMovie;

// A clickable refresh icon that plays an animation while its work runs. At
// rest it shows a normal picture (a hover picture on grey under the mouse)
// and a left click (or Space or Return once Tab reached it) emits
// clickItem(); while rotating it ignores clicks and asks the user to wait.
//
//   refresh->setImages(":/res/sx1.png", ":/res/sx2.png", QString());
//   connect(refresh, &RotatingLabel::clickItem, page, &Page::refresh);
class RotatingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit RotatingLabel(QWidget *parent = nullptr);

    // An animation path starts the animation at once; without one the
    // normal picture shows.
    void setImages(const QString &normal, const QString &hover, const QString &rotating);
    bool isRotating() const { return rotating; }

signals:
    void clickItem();

public slots:
    void startRotaing();
    void stopRotaing();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void replaceMovie(QMovie *movie);

    bool rotating = false;
    QString normalImage;
    QString hoverImage;
    QString rotatingImage;
};
