#include "widgets/certificates/EleContractCertificateItemView.h"

#include "widgets/media/ImageShowLabel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

EleContractCertificateItemView::EleContractCertificateItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleContractCertificateItemView"));
    resize(280, 226);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("#widget{background:white;}"));
    outer->addWidget(widget);
    auto *column = new QVBoxLayout(widget);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QWidget(widget);
    top->setObjectName(QStringLiteral("widget_4"));
    top->setMaximumHeight(20);
    auto *topRow = new QHBoxLayout(top);
    topRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    topRow->setContentsMargins(0, 0, 5, 0);
    topRow->setSpacing(0);
    topRow->addStretch();
    auto *remove = new QPushButton(QStringLiteral("移除>"), top);
    remove->setObjectName(QStringLiteral("pushButton_remove"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(QStringLiteral("color:rgb(255,0,0);border:0px;font:12px \"微软雅黑\";"));
    topRow->addWidget(remove);
    column->addWidget(top);

    photoLabel = new ImageShowLabel(widget);
    photoLabel->setObjectName(QStringLiteral("photoLabel"));
    photoLabel->setStyleSheet(QStringLiteral("border-image:url(:/res/moren.png);"));
    column->addWidget(photoLabel);

    auto *bottom = new QWidget(widget);
    bottom->setObjectName(QStringLiteral("widget_2"));
    bottom->setFixedHeight(45);
    bottom->setStyleSheet(QStringLiteral("font:14px \"微软雅黑\";"));
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setObjectName(QStringLiteral("horizontalLayout"));
    bottomRow->setContentsMargins(5, 0, 5, 0);
    bottomRow->setSpacing(5);
    lineEdit_title = new QLineEdit(bottom);
    lineEdit_title->setObjectName(QStringLiteral("lineEdit_title"));
    lineEdit_title->setFixedHeight(30);
    lineEdit_title->setPlaceholderText(QStringLiteral("请输入标题"));
    lineEdit_title->setStyleSheet(QStringLiteral("border:1px solid rgb(151,151,151);"));
    bottomRow->addWidget(lineEdit_title, 1);
    // The two owners stand in a group of their own, 10 px apart.
    auto *ownerBox = new QWidget(bottom);
    ownerBox->setObjectName(QStringLiteral("widget_3"));
    auto *ownerRow = new QHBoxLayout(ownerBox);
    ownerRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    ownerRow->setContentsMargins(0, 0, 0, 0);
    ownerRow->setSpacing(10);
    radioButton_host = new QRadioButton(QStringLiteral("房主"), ownerBox);
    radioButton_host->setObjectName(QStringLiteral("radioButton_host"));
    radioButton_host->setCursor(Qt::PointingHandCursor);
    radioButton_customer = new QRadioButton(QStringLiteral("客户"), ownerBox);
    radioButton_customer->setObjectName(QStringLiteral("radioButton_customer"));
    radioButton_customer->setCursor(Qt::PointingHandCursor);
    auto *owners = new QButtonGroup(this);
    owners->addButton(radioButton_host);
    owners->addButton(radioButton_customer);
    ownerRow->addWidget(radioButton_host);
    ownerRow->addWidget(radioButton_customer);
    bottomRow->addWidget(ownerBox);
    column->addWidget(bottom);

    connect(remove, &QPushButton::clicked, this, &EleContractCertificateItemView::deleteItem);
    connect(lineEdit_title, &QLineEdit::textChanged, this, &EleContractCertificateItemView::valueChange);
    connect(radioButton_host, &QRadioButton::clicked, this, &EleContractCertificateItemView::valueChange);
    connect(radioButton_customer, &QRadioButton::clicked, this, &EleContractCertificateItemView::valueChange);
}

void EleContractCertificateItemView::setPhoto(const QString &address)
{
    // Shown as it is: a display copy of an identity paper would stay behind in the cache.
    photoLabel->setBackgroundImage(address, false, 0);
}

void EleContractCertificateItemView::setTitle(const QString &title)
{
    lineEdit_title->setText(title);
}

void EleContractCertificateItemView::setUserType(int type)
{
    (type != 0 ? radioButton_customer : radioButton_host)->setChecked(true);
}

void EleContractCertificateItemView::valueChange()
{
    emit backValue(lineEdit_title->text(), radioButton_customer->isChecked() ? 1 : 0);
}

void EleContractCertificateItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPhoto();
}

void EleContractCertificateItemView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitPhoto();
}

void EleContractCertificateItemView::fitPhoto()
{
    // A 4:3 frame that follows the tile's width.
    const int height = int(photoLabel->width() * 0.75);
    photoLabel->setMinimumHeight(height);
    photoLabel->setMaximumHeight(height);
}
