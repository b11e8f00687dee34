/*
 * Stacks a picture over a caption and turns mouse and key presses into clickItem() or the context
 * menu. The menu is filled afresh from operateTexts at each opening, so a setOperates() call
 * counts from the next one. The chosen entry leaves as operatesClick() with its text, which is all
 * the owner has to tell entries apart.
 */
#include "widgets/media/NewHouseAlbumBasePhotoView.h"

#include "widgets/media/NetPhotoLoadWidget.h"
#include "widgets/controls/OmitLabel.h"

#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TileKeys.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

NewHouseAlbumBasePhotoView::NewHouseAlbumBasePhotoView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseAlbumBasePhotoView"));
    resize(209, 169);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#NewHouseAlbumBasePhotoView{background-color: rgb(255, 255, 255);}"
                                 "QLabel{color: rgb(60, 60, 60); font: 15px \"微软雅黑\";}"));
    // With this policy Qt only emits customContextMenuRequested() for a right click; the menu
    // itself is opened by mousePressEvent().
    setContextMenuPolicy(Qt::CustomContextMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    widget_photo = new NetPhotoLoadWidget(this);
    widget_photo->setObjectName(QStringLiteral("widget_photo"));
    titleLabel = new OmitLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFixedHeight(35);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setText(QStringLiteral("客厅"));
    layout->addWidget(widget_photo);
    layout->addWidget(titleLabel);

    operateMenu = new QMenu(this);
    operateMenu->setStyleSheet(itemMenuStyle());

    pressTileByKeys(this, [this] { emit clickItem(); }, [this](const QPoint &at) { showMenuAt(at); });
    setKeyboardWay(widget_photo, QStringLiteral("Space or Return on its tile opens the photo"), this);
}

void NewHouseAlbumBasePhotoView::setPhotoSize(int width, int height)
{
    widget_photo->setPhotoSize(width, height);
}

void NewHouseAlbumBasePhotoView::loadPhoto(const QString &address, bool needzip, qint64 limit,
                                           const QString &overlay)
{
    // Leaves before the limit is touched, so a reused tile keeps its former picture.
    if (address.isEmpty())
        return;
    widget_photo->setCompressLimit(limit);
    widget_photo->setPhotoUrl(address, needzip, 0, overlay);
}

void NewHouseAlbumBasePhotoView::setTitle(const QString &title)
{
    titleLabel->setOmitText(title, QString());
}

void NewHouseAlbumBasePhotoView::setOperates(const QStringList &operates)
{
    operateTexts = operates;
}

void NewHouseAlbumBasePhotoView::showMenu()
{
    showMenuAt(menuPointFor(this));
}

void NewHouseAlbumBasePhotoView::showMenuAt(const QPoint &where)
{
    // Clearing comes before the empty check, so menu() keeps no outdated entries once the operates
    // are emptied.
    operateMenu->clear();
    if (operateTexts.isEmpty())
        return;
    for (const QString &text : qAsConst(operateTexts)) {
        QAction *action = operateMenu->addAction(text);
        // The text is captured by value, as the lambda runs after the loop has moved on.
        connect(action, &QAction::triggered, this, [this, text] { emit operatesClick(text); });
    }
    // exec() runs its own event loop until the menu closes, so operatesClick() is emitted before
    // this call returns.
    operateMenu->exec(where);
}

void NewHouseAlbumBasePhotoView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // buttons() tells every button held down, so with both down the right one wins and the menu
    // opens.
    if (event->buttons() & Qt::RightButton)
        showMenu();
    else if (event->buttons() & Qt::LeftButton)
        emit clickItem();
}

// A 4:3 picture area for the width the tile got when shown.
void NewHouseAlbumBasePhotoView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A width of 209 gives int(156.75) = 156. Equal minimum and maximum fix the height, which is
    // worked out again at the next show, not on a resize.
    const int height = int(widget_photo->width() * 0.75);
    widget_photo->setMinimumHeight(height);
    widget_photo->setMaximumHeight(height);
}

QString NewHouseAlbumBasePhotoView::itemMenuStyle()
{
    return QStringLiteral(
        "QMenu{background-color:rgb(89,87,87);border: 1px solid rgb(24,137,240);}QMenu::item {font-size: 13px;color: "
        "rgb(225,225,225);background-color:rgb(89,87,87);padding:5px 15px 5px 15px;}QMenu::item:selected "
        "{background-color:rgb(235,110,36);}QMenu::item:pressed {border: 1px solid rgb(60,60,61);background-color: "
        "rgb(220,80,6);}");
}
