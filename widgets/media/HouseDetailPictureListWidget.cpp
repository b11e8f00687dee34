#include "HouseDetailPictureListWidget.h"
#include "ui_HouseDetailPictureListWidget.h"

#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TileKeys.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

HouseDetailPictureListWidget::HouseDetailPictureListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::HouseDetailPictureListWidget>())
{
    ui->setupUi(this);
    // Editors take pictures of any shape (a round logo, a portrait photo):
    // stretched over the 4:3 box they would read wrong.
    ui->label_photo->setKeepsAspect(true);

    deleteButton = new QPushButton(this);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    deleteButton->setCursor(Qt::PointingHandCursor);
    deleteButton->setFocusPolicy(Qt::NoFocus);
    deleteButton->setStyleSheet(
        QStringLiteral("border-image: url(://res/icon_deleteTag.png);border-radius:8px;"));
    deleteButton->hide();
    connect(deleteButton, &QPushButton::clicked, this, &HouseDetailPictureListWidget::deletePic);
    // By keyboard the × is Delete on the picture; it shows while the tile
    // holds the keyboard, as under the mouse.
    setKeyboardWay(deleteButton, QStringLiteral("Delete"), ui->label_photo);
    ui->label_photo->setPressableByKeyboard();
    ui->label_photo->installEventFilter(this);
    ui->lineEdit->installEventFilter(this);

    connect(ui->label_photo, &ImageShowLabel::clickLabel, this, [this] { emit clickPicture(index); });
    connect(ui->lineEdit, &QLineEdit::editingFinished, this, &HouseDetailPictureListWidget::captionEdited);
    // Giving up the focus ends the editing, which reports the caption.
    connect(ui->lineEdit, &QLineEdit::returnPressed, ui->lineEdit, &QWidget::clearFocus);

    fitPictureBox();
}

HouseDetailPictureListWidget::~HouseDetailPictureListWidget() = default;

void HouseDetailPictureListWidget::setPicture(const QString &url, const QString &caption)
{
    ui->imagebackwidget->setStyleSheet(QStringLiteral("border:0px;"));
    m_caption = caption;
    ui->label_photo->setPhotoSize(135, 95);
    ui->label_photo->setBackgroundImage(url, false, 0);
    ui->lineEdit->setText(caption);
}

void HouseDetailPictureListWidget::setEditMode()
{
    if (!editMode)
        removeTileByKeys(ui->label_photo, [this] { emit deletePic(); });
    editMode = true;
    showDeleteButton();
}

void HouseDetailPictureListWidget::setKeepsAspect(bool keeps)
{
    ui->label_photo->setKeepsAspect(keeps);
}

QWidget *HouseDetailPictureListWidget::captionField() const
{
    return ui->lineEdit;
}

void HouseDetailPictureListWidget::captionEdited()
{
    // Return and the loss of focus both end the editing: one report.
    const QString text = ui->lineEdit->text();
    if (text.isEmpty() || text == m_caption)
        return;
    m_caption = text;
    emit titleNameChange(text);
}

void HouseDetailPictureListWidget::fitPictureBox()
{
    // The picture box spans the tile (no margins): 4:3 of the tile's width.
    const int boxHeight = int(width() * 0.75);
    ui->imagebackwidget->setMinimumHeight(boxHeight);
    ui->imagebackwidget->setMaximumHeight(boxHeight);
    deleteButton->setGeometry(width() - 20, 0, 20, 20);
    deleteButton->raise();
}

void HouseDetailPictureListWidget::showDeleteButton()
{
    const QWidget *focus = QApplication::focusWidget();
    deleteButton->setVisible(editMode && (hovered || (focus && isAncestorOf(focus))));
}

bool HouseDetailPictureListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        showDeleteButton();
    }
    return QWidget::eventFilter(watched, event);
}

void HouseDetailPictureListWidget::enterEvent(QEvent *event)
{
    hovered = true;
    showDeleteButton();
    QWidget::enterEvent(event);
}

void HouseDetailPictureListWidget::leaveEvent(QEvent *event)
{
    hovered = false;
    showDeleteButton();
    QWidget::leaveEvent(event);
}

void HouseDetailPictureListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPictureBox();
}

void HouseDetailPictureListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitPictureBox();
}
