/*
 * Two photo tiles that report what the user does and leave the decision to their owner. The first
 * shows a picture with a tick and an editable title: a press only sends clickItem(), and the owner
 * answers with setChosen(). The second carries one badge button with two looks, the red cover mark
 * and the blue offer to make the tile the cover. Pointer and focus events all go through
 * offerCover(), so mouse and keyboard share the same rules.
 */
#include "HouseDescribePhotoViews.h"

#include "ui_HouseDescribeChoosePhotoView.h"

#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/NetPhotoLoadWidget.h"
#include "widgets/keyboard/FocusMark.h"
#include <QKeyEvent>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

HouseDescribeChoosePhotoView::HouseDescribeChoosePhotoView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseDescribeChoosePhotoView)
{
    ui->setupUi(this);
    frame = ui->widget;
    frame->setAttribute(Qt::WA_StyledBackground);
    widget_photo = ui->widget_photo;
    widget_check = ui->widget_check;
    widget_check->setAttribute(Qt::WA_StyledBackground);
    lineEdit_title = ui->lineEdit_title;
    // Has to follow the assignments above, as it uses both frame and widget_check.
    setChosen(false);
    // By keyboard the picture is a stop of Tab, framed, and Space or Return
    // ticks it as a click does.
    widget_photo->imageLabel()->setPressableByKeyboard();
    connect(widget_photo->imageLabel(), &ImageShowLabel::clickLabel, this, [this] { emit clickItem(this); });
    connect(lineEdit_title, &QLineEdit::editingFinished, this, &HouseDescribeChoosePhotoView::titleEdited);
}

HouseDescribeChoosePhotoView::~HouseDescribeChoosePhotoView()
{
    // Frees only the struct of pointers; the widgets it names are children of this tile and go
    // with it.
    delete ui;
}

QWidget *HouseDescribeChoosePhotoView::photoWidget() const
{
    return widget_photo;
}

void HouseDescribeChoosePhotoView::setPhotoUrl(const QString &url)
{
    widget_photo->setPhotoUrl(url, false, 0, QString());
}

void HouseDescribeChoosePhotoView::setKeepsAspect(bool keeps)
{
    widget_photo->imageLabel()->setKeepsAspect(keeps);
}

// Also sets the text titleEdited() compares with. setText() does not send editingFinished, so a
// title set by code is not reported back.
void HouseDescribeChoosePhotoView::setTitle(const QString &title)
{
    m_title = title;
    lineEdit_title->setText(title);
}

// Sends no signal, so an owner can call it from its clickItem() handler without a loop. The empty
// style sheet takes the border away again.
void HouseDescribeChoosePhotoView::setChosen(bool chosen)
{
    m_chosen = chosen;
    widget_check->setVisible(chosen);
    frame->setStyleSheet(chosen ? QStringLiteral("QWidget#widget{border:3px solid rgb(52, 132, 233);}"
                                                 "QWidget{background-color: rgb(255, 255, 255);}")
                                : QString());
}

QWidget *HouseDescribeChoosePhotoView::titleField() const
{
    return lineEdit_title;
}

void HouseDescribeChoosePhotoView::titleEdited()
{
    const QString text = lineEdit_title->text();
    // Return ends the editing and the later loss of focus ends it again; m_title is updated before
    // the signal, so the second pass finds no change. An emptied field is not reported, and
    // title() keeps the old text.
    if (text.isEmpty() || text == m_title)
        return;
    m_title = text;
    emit titleNameChange(text);
}

void HouseDescribeChoosePhotoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Equal minimum and maximum fix the picture at 4:3: 200 wide gives 150 high, 135 gives 101.
    // The tick lies outside this rule and is moved to the top right corner by hand.
    const int height = int(widget_photo->width() * 0.75);
    widget_photo->setMinimumHeight(height);
    widget_photo->setMaximumHeight(height);
    widget_check->move(widget_photo->width() - widget_check->width(), 0);
}

HouseDescribeItemListView::HouseDescribeItemListView(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(80, 60);
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("background-color: rgba(254, 254, 254, 254);"));
    horizontalLayout->addWidget(widget);
    auto *gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    widget_photo = new NetPhotoLoadWidget(widget);
    widget_photo->setObjectName(QStringLiteral("widget_photo"));
    gridLayout->addWidget(widget_photo);
    // A child of the picture but in no layout, so it floats over the top left corner. It takes no
    // focus: the keyboard stop is the tile itself.
    pushButton_cover = new QPushButton(QStringLiteral("封面"), widget_photo);
    pushButton_cover->setObjectName(QStringLiteral("pushButton_cover"));
    pushButton_cover->move(0, 0);
    styleBadge(false);
    pushButton_cover->hide();
    connect(pushButton_cover, &QPushButton::clicked, this, &HouseDescribeItemListView::coverSetClick);
    pushButton_cover->setFocusPolicy(Qt::NoFocus);
    markFocusOf(this);
}

void HouseDescribeItemListView::styleBadge(bool offer)
{
    if (offer) {
        pushButton_cover->setText(QStringLiteral("设置封面"));
        pushButton_cover->resize(50, 16);
        pushButton_cover->setStyleSheet(QStringLiteral("border:0px;color:white;font:bold 11px \"微软雅黑\";"
                                                       "background-color: rgba(0, 114, 255, 153);"));
    } else {
        pushButton_cover->setText(QStringLiteral("封面"));
        pushButton_cover->resize(30, 16);
        pushButton_cover->setStyleSheet(QStringLiteral("border:0px;color:white;font:bold 11px \"微软雅黑\";"
                                                       "background-color: rgb(255, 0, 0);"));
    }
}

void HouseDescribeItemListView::setPhoto(const QString &url, int width, int height)
{
    widget_photo->setPhotoSize(width, height);
    widget_photo->setPhotoUrl(url, false, 0, QString());
}

void HouseDescribeItemListView::setKeepsAspect(bool keeps)
{
    widget_photo->imageLabel()->setKeepsAspect(keeps);
}

// The focus policy is worked out only here, so coverSettable has to be set before this call; until
// the first call the tile is no Tab stop.
void HouseDescribeItemListView::setCoverShown(bool cover)
{
    m_cover = cover;
    pushButton_cover->setVisible(cover);
    // A stop where a press makes it the cover; the cover, or a strip that
    // only shows, has nothing to press.
    setFocusPolicy(cover || !coverSettable ? Qt::NoFocus : Qt::TabFocus);
}

// Does nothing on the cover, whose red badge must stay. Withdrawing the offer also puts the red
// look back, since setCoverShown() only shows or hides the badge.
void HouseDescribeItemListView::offerCover(bool offered)
{
    if (m_cover || !coverSettable)
        return;
    // Under the pointer or with the keyboard: offered while either holds.
    if (!offered && (underMouse() || hasFocus()))
        return;
    styleBadge(offered);
    pushButton_cover->setVisible(offered);
    if (offered)
        pushButton_cover->raise();
}

void HouseDescribeItemListView::enterEvent(QEvent *event)
{
    offerCover(true);
    QWidget::enterEvent(event);
}

void HouseDescribeItemListView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // If the tile has the focus, the offer outlives the pointer; it then goes when the focus moves
    // on. focusOutEvent() is the mirror case.
    if (!hasFocus())
        offerCover(false);
}

void HouseDescribeItemListView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    offerCover(true);
}

void HouseDescribeItemListView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (!underMouse())
        offerCover(false);
}

void HouseDescribeItemListView::keyPressEvent(QKeyEvent *event)
{
    if (!isPressKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key repeats its press event, and only the first one may ask for the cover. The key is
    // accepted even when nothing is sent, so it does not go on to the parent widget.
    if (!event->isAutoRepeat() && !m_cover && coverSettable)
        emit coverSetClick();
    event->accept();
}
