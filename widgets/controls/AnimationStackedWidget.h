#pragma once

#include <QStackedWidget>
#include <QVariant>

class QVariantAnimation;

// A page stack that slides to the next page in 300 ms instead of jumping.
// The keyboard of the page leaving goes to the page coming in: where it was
// on that page before, else to its first control. Directions: 0 the new page comes up from below, 1 down from above, 2 in
// from the left, 3 in from the right. Calls during a slide are ignored.
//
//   stack->setAnimation(stack->width(), 3);   // to a sub page
//   stack->animateTo(1);
//   stack->setAnimation(stack->width(), 2);   // and back
//   stack->animateTo(0);
class AnimationStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    explicit AnimationStackedWidget(QWidget *parent = nullptr);
    ~AnimationStackedWidget() override;

    // distance: pixels both pages travel, as a rule the stack's width
    // (height for directions 0 and 1).
    void setAnimation(int distance, int direction);
    void animateTo(int index);
    bool isAnimating() const { return animating; }

public slots:
    void valueChanged(QVariant value);
    void animationFinished();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void giveKeyboardTo(QWidget *page);

    bool animating = false;
    bool keyboardCarried = false;
    float offset = 0;
    int targetIndex = 0;
    int previousIndex = 0;
    int direction = 2;
    QVariantAnimation *animation;
};
