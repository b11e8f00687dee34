#include "YejiHomePageItemView.h"
#include "ui_YejiHomePageItemView.h"

#include "core/FigureText.h"

#include "widgets/keyboard/TileKeys.h"

#include <QMouseEvent>

YejiHomePageItemView::YejiHomePageItemView(QWidget *parent) : QWidget(parent), ui(new Ui::YejiHomePageItemView)
{
    ui->setupUi(this);
    pressTileByKeys(this, [this] { emit clickItem(); });
}

YejiHomePageItemView::~YejiHomePageItemView() = default;

void YejiHomePageItemView::setData(const QString &icon, const QString &title, const QVariant &figure)
{
    ui->label_icon->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(icon));
    ui->label_title->setText(title);
    // A plain decimal number: 1500000 stays "1500000", never "1.5e+06", and
    // 3000000000 is never read as an int.
    ui->label_num->setText(figuretext::shown(figure));
}

QString YejiHomePageItemView::valueText() const
{
    return ui->label_num->text();
}

void YejiHomePageItemView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clickItem();
    QWidget::mousePressEvent(event);
}
