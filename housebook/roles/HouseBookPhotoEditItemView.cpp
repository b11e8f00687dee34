#include "housebook/roles/HouseBookPhotoEditItemView.h"

#include "ui_HouseBookPhotoEditItemView.h"
#include "widgets/keyboard/TileKeys.h"

#include <QMouseEvent>

HouseBookPhotoEditItemView::HouseBookPhotoEditItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseBookPhotoEditItemView)
{
    ui->setupUi(this);
    // Space or Return stamps the photo as a click does.
    pressTileByKeys(this, [this] { emit clickItem(); });
    ui->pushButton_delete->hide();
    connect(ui->pushButton_delete, &QPushButton::clicked, this, &HouseBookPhotoEditItemView::deleteItem);
    connect(ui->lineEdit_name, &QLineEdit::textChanged, this, &HouseBookPhotoEditItemView::titleChange);
}

HouseBookPhotoEditItemView::~HouseBookPhotoEditItemView()
{
    delete ui;
}

void HouseBookPhotoEditItemView::setPhotoUrl(const QString &url)
{
    ui->widget_photo->setPhotoSize(200, 150);
    ui->widget_photo->setPhotoUrl(url, false, 0, QString());
}

void HouseBookPhotoEditItemView::setTitle(const QString &title)
{
    ui->lineEdit_name->setText(title);
}

void HouseBookPhotoEditItemView::setTagPixmap(const QPixmap &pixmap)
{
    ui->label_tag->setPixmap(pixmap);
}

void HouseBookPhotoEditItemView::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        emit clickItem();
    // The page hears every press too: a right click ends stamping.
    event->ignore();
}

void HouseBookPhotoEditItemView::keepPhotoRatio()
{
    const int height = int(ui->widget_photo->width() * 0.75);
    ui->widget_photo->setMinimumHeight(height);
    ui->widget_photo->setMaximumHeight(height);
}

void HouseBookPhotoEditItemView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    keepPhotoRatio();
}

void HouseBookPhotoEditItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    keepPhotoRatio();
}

void HouseBookPhotoEditItemView::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    ui->pushButton_delete->show();
}

void HouseBookPhotoEditItemView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    ui->pushButton_delete->hide();
}
