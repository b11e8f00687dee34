/*
 * Shows one photo as a tile and reports changes instead of storing them. Typing a title, setting
 * it by code and clicking either owner button all end in valueChange, which sends title and owner
 * together. The picture's height is derived from its width whenever the tile is resized or shown.
 */
#include "widgets/certificates/EleContractCertificateItemView.h"
#include "ui_EleContractCertificateItemView.h"

#include "widgets/media/ImageShowLabel.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

EleContractCertificateItemView::EleContractCertificateItemView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::EleContractCertificateItemView>())
{
    ui->setupUi(this);
    photoLabel = ui->photoLabel;
    lineEdit_title = ui->lineEdit_title;
    radioButton_host = ui->radioButton_host;
    radioButton_customer = ui->radioButton_customer;
    // The two owners exclude each other in a group of their own.
    auto *owners = new QButtonGroup(this);
    owners->addButton(radioButton_host);
    owners->addButton(radioButton_customer);

    connect(ui->pushButton_remove, &QPushButton::clicked, this, &EleContractCertificateItemView::deleteItem);
    // textChanged fires for setText as well as for typing, while clicked stays silent when
    // setChecked selects a button. Filling a tile by code can therefore emit backValue for the
    // title but not for the owner.
    connect(lineEdit_title, &QLineEdit::textChanged, this, &EleContractCertificateItemView::valueChange);
    connect(radioButton_host, &QRadioButton::clicked, this, &EleContractCertificateItemView::valueChange);
    connect(radioButton_customer, &QRadioButton::clicked, this, &EleContractCertificateItemView::valueChange);
}

EleContractCertificateItemView::~EleContractCertificateItemView() = default;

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
    // Equal minimum and maximum fix the height: a label 200 wide becomes 150 high. The value
    // depends on the width alone, so a resize that changes just the height computes the same value
    // again.
    photoLabel->setMinimumHeight(height);
    photoLabel->setMaximumHeight(height);
}
