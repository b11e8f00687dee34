#include "Tip.h"
#include "WindowDrag.h"
#include "ui_Tip.h"

#include "storage/BaseSqlObject.h"
#include "widgets/kit/StyleSheets.h"

#include <QMouseEvent>

Tip::Tip(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::Tip>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    auto *branding = new BaseSqlObject(this);
    ui->logoLabel->setStyleSheet(
        QStringLiteral("image: url(%1);").arg(quotedStylePath(branding->getCompanyLogo())));
}

Tip::~Tip() = default;

void Tip::setText(const QString &text)
{
    ui->contentLabel->setText(text);
}

void Tip::on_knowButton_clicked()
{
    close();
}

void Tip::on_closeBtn_clicked()
{
    close();
}

void Tip::mousePressEvent(QMouseEvent *event)
{
    dragging = true;
    dragOffset = WindowDrag::grabOffset(this, event);
}

void Tip::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

void Tip::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - dragOffset);
        dragOffset = event->globalPos() - pos();
    }
}

void showToastOn(QWidget *widget, const QString &text)
{
    if (!widget)
        return;
    auto *tip = new Tip(widget);
    tip->setText(text);
    const int height = tip->height();
    tip->resize(240, height);
    tip->move((widget->width() - 240) / 2, (widget->height() - height) / 2);
    tip->show();
}
