#include "AnimationStackedWidget.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

AnimationStackedWidget::AnimationStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
    , animation(new QVariantAnimation(this))
{
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->setStartValue(0);
    animation->setEndValue(0);
    connect(animation, &QVariantAnimation::valueChanged, this,
            &AnimationStackedWidget::valueChanged);
    connect(animation, &QVariantAnimation::finished, this,
            &AnimationStackedWidget::animationFinished);
}

AnimationStackedWidget::~AnimationStackedWidget()
{
    animation->disconnect(this);
}

void AnimationStackedWidget::setAnimation(int distance, int direction)
{
    this->direction = direction;
    const int half = distance / 2;
    switch (direction) {
    case 0:
    case 3:
        animation->setStartValue(half);
        animation->setEndValue(-half);
        break;
    case 1:
    case 2:
        animation->setStartValue(-half);
        animation->setEndValue(half);
        break;
    default:
        break;
    }
}

void AnimationStackedWidget::animateTo(int index)
{
    if (animating || index < 0 || index >= count())
        return;
    // The page leaving is the one on screen, also when a caller switched
    // pages without a slide.
    previousIndex = currentIndex() >= 0 ? currentIndex() : targetIndex;
    targetIndex = index;
    widget(targetIndex)->setGeometry(QRect(QPoint(0, 0), frameRect().size()));
    if (QWidget *current = currentWidget()) {
        // The keyboard of the page leaving waits on the stack for the page
        // coming in, rather than falling to the window's first control.
        QWidget *focus = QApplication::focusWidget();
        keyboardCarried = focus && (focus == current || current->isAncestorOf(focus));
        if (keyboardCarried)
            setFocus(Qt::OtherFocusReason);
        current->hide();
    }
    animating = true;
    animation->start();
}

void AnimationStackedWidget::valueChanged(QVariant value)
{
    offset = value.toFloat();
    update();
}

void AnimationStackedWidget::animationFinished()
{
    offset = 0;
    animating = false;
    if (QWidget *target = widget(targetIndex)) {
        target->show();
        target->raise();
        setCurrentWidget(target);
        if (keyboardCarried && hasFocus())
            giveKeyboardTo(target);
    }
    keyboardCarried = false;
    update();
}

void AnimationStackedWidget::giveKeyboardTo(QWidget *page)
{
    const auto takes = [page](QWidget *w) {
        return w && page->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    // Where it was when the user left the page (the row opened), else the
    // page's first control.
    QWidget *again = page->focusWidget();
    if (takes(again)) {
        again->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (takes(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void AnimationStackedWidget::paintEvent(QPaintEvent *event)
{
    if (!animating) {
        QStackedWidget::paintEvent(event);
        return;
    }
    const int halfWidth = width() / 2;
    const int halfHeight = height() / 2;
    QPoint targetAt;
    QPoint previousAt;
    switch (direction) {
    case 0:
        targetAt = {0, halfHeight};
        previousAt = {0, -halfHeight};
        break;
    case 1:
        targetAt = {0, -halfHeight};
        previousAt = {0, halfHeight};
        break;
    case 2:
        targetAt = {-halfWidth, 0};
        previousAt = {halfWidth, 0};
        break;
    default:
        targetAt = {halfWidth, 0};
        previousAt = {-halfWidth, 0};
        break;
    }

    QPainter painter(this);
    QTransform transform;
    if (direction == 0 || direction == 1)
        transform.translate(0, offset);
    else
        transform.translate(offset, 0);
    painter.setTransform(transform);

    if (QWidget *target = widget(targetIndex)) {
        QPixmap picture(target->size());
        picture.fill(Qt::transparent);
        target->render(&picture);
        painter.drawPixmap(targetAt, picture);
    }
    if (QWidget *previous = widget(previousIndex)) {
        QPixmap picture(previous->size());
        picture.fill(Qt::transparent);
        previous->render(&picture);
        painter.drawPixmap(previousAt, picture);
    }
}
