#include "TranslateStackedWidget.h"

#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

TranslateStackedWidget::TranslateStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
    // Only its value is used: it drives the painting.
    , animation(new QVariantAnimation(this))
{
    animation->setEasingCurve(QEasingCurve::InOutCirc);
    connect(animation, &QVariantAnimation::valueChanged, this,
            &TranslateStackedWidget::valueChanged_slot);
    connect(animation, &QVariantAnimation::finished, this,
            &TranslateStackedWidget::animationFinished);
}

TranslateStackedWidget::~TranslateStackedWidget()
{
    animation->disconnect(this);
}

void TranslateStackedWidget::next()
{
    slideTo(true);
}

void TranslateStackedWidget::forward()
{
    slideTo(false);
}

void TranslateStackedWidget::slideTo(bool toNext)
{
    if (animating || count() == 0)
        return;
    forwardDirection = toNext;
    animating = true;
    pageCount = count();
    const int current = currentIndex();
    if (toNext)
        targetIndex = (current + 1) % pageCount;
    else
        targetIndex = current <= 0 ? pageCount - 1 : (current - 1) % pageCount;
    if (QWidget *page = currentWidget())
        page->hide();
    animation->setStartValue(width());
    animation->setEndValue(0);
    animation->setDuration(duration);
    animation->start();
}

void TranslateStackedWidget::valueChanged_slot(QVariant value)
{
    this->value = value;
    update();
}

void TranslateStackedWidget::animationFinished()
{
    animating = false;
    if (QWidget *page = currentWidget())
        page->show();
    setCurrentIndex(targetIndex);
    update();
}

void TranslateStackedWidget::paintEvent(QPaintEvent *event)
{
    if (!animating) {
        QStackedWidget::paintEvent(event);
        return;
    }
    const int v = value.isValid() ? value.toInt() : width();
    QPainter painter(this);

    if (QWidget *current = currentWidget()) {
        const int w = current->width();
        const int h = current->height();
        QPixmap picture(current->size());
        picture.fill(Qt::transparent);
        current->render(&picture);
        if (forwardDirection)
            painter.drawPixmap(QRect(0, 0, v, h), picture, QRect(w - v, 0, v, h));
        else
            painter.drawPixmap(QRect(w - v, 0, v, h), picture, QRect(0, 0, v, h));
    }

    if (QWidget *target = widget(targetIndex)) {
        const int fullWidth = width();
        const int fullHeight = height();
        target->resize(fullWidth, fullHeight);
        QPixmap picture(target->size());
        picture.fill(Qt::transparent);
        target->render(&picture);
        const int rest = fullWidth - v;
        if (forwardDirection)
            painter.drawPixmap(QRect(v, 0, rest, fullHeight), picture, QRect(0, 0, rest, fullHeight));
        else
            painter.drawPixmap(QRect(0, 0, rest, fullHeight), picture, QRect(v, 0, rest, fullHeight));
    }
}
