#pragma once

#include <QStackedWidget>
#include <QVariant>

class QVariantAnimation;

// A page carousel: next() slides to the following page, forward() to the one
// before, both wrapping around, in 200 ms. Calls during a slide are ignored.
class TranslateStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    explicit TranslateStackedWidget(QWidget *parent = nullptr);
    ~TranslateStackedWidget() override;

    bool isAnimating() const { return animating; }

public slots:
    void next();
    void forward();
    void valueChanged_slot(QVariant value);
    void animationFinished();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void slideTo(bool toNext);

    QVariantAnimation *animation;
    int duration = 200;
    bool animating = false;
    QVariant value;
    int pageCount = 0;
    int targetIndex = 0;
    bool forwardDirection = true;
};
