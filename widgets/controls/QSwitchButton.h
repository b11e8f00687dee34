#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QTimer;

// A painted on/off switch: a track with a knob (or one of two pictures) that
// toggles on every press (of the mouse, or Space once Tab reached it) and
// slides the knob to the other end in steps of a tenth of its width every
// 5 ms. Disabled, it is drawn in the greys of the disabled palette.
//
//   auto *sw = new QSwitchButton(this);
//   sw->setFixedSize(45, 20);
//   connect(sw, &QSwitchButton::clickItem, this, &Page::changeState);
class QSwitchButton : public QWidget
{
    Q_OBJECT

public:
    enum ButtonStyle {
        ButtonStyle_Block = 0,
        ButtonStyle_InnerCircle = 1,
        ButtonStyle_OuterCircle = 2,
        ButtonStyle_Picture = 3,
    };
    Q_ENUM(ButtonStyle)

    explicit QSwitchButton(QWidget *parent = nullptr);

    bool isChecked() const { return checked; }
    ButtonStyle getButtonStyle() const { return buttonStyle; }
    // The knob's horizontal offset and where the running slide ends.
    int sliderPosition() const { return sliderPos; }
    int sliderEnd() const { return sliderTarget; }
    int stepSize() const { return step; }
    bool isSliding() const;

signals:
    void checkedChanged(bool checked);
    void clickItem();

public slots:
    void updateValue();
    void setChecked(bool checked);
    void setButtonStyle(QSwitchButton::ButtonStyle buttonStyle);
    void setBgColor(QColor bgColorOff, QColor bgColorOn);
    void setSliderColor(QColor sliderColorOff, QColor sliderColorOn);
    void setTextColor(QColor textColorOff, QColor textColorOn);
    void setText(QString textOff, QString textOn);
    void setImage(QString imageOff, QString imageOn);
    void setSpace(int space);
    void setRectRadius(int rectRadius);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Where the knob rests in the on state; the current target when the
    // picture style has none.
    int onEnd() const;
    int widthStep() const;
    // A press of the mouse or the keyboard: the state turns and the page hears of it.
    void toggleByUser();

    bool checked = false;
    ButtonStyle buttonStyle = ButtonStyle_InnerCircle;
    QColor bgColorOff{225, 225, 225};
    QColor bgColorOn{12, 147, 240};
    QColor sliderColorOff{100, 100, 100};
    QColor sliderColorOn{100, 184, 255};
    QColor textColorOff{255, 255, 255};
    QColor textColorOn{10, 10, 10};
    QString textOff;
    QString textOn;
    QString imageOff = QStringLiteral(":/image/btncheckoff1.png");
    QString imageOn = QStringLiteral(":/image/btncheckon1.png");
    int space = 0;
    int rectRadius = 5;
    int step = 0;
    int sliderPos = 0;
    int sliderTarget = 0;
    QTimer *slideTimer = nullptr;
};
