#include "AnXuan58HouseListItemView.h"
#include "ui_AnXuan58HouseListItemView.h"

#include "PortalPopup.h"
#include "widgets/keyboard/TileKeys.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

AnXuan58HouseListItemView::AnXuan58HouseListItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AnXuan58HouseListItemView)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    // The keyboard opens the listing as a left click does, and the menu key
    // opens a manager's menu as a right click does.
    pressTileByKeys(
        this, [this] { emit clickItem(); },
        [this](const QPoint &at) {
            if (pushportal::storedUserIsManager())
                showMenu(at);
        });
    m_menu->setStyleSheet(QStringLiteral(
        "QMenu{background-color:rgb(89,87,87);border: 1px solid rgb(24,137,240);}QMenu::item {font-size: 13px;color: "
        "rgb(225,225,225);background-color:rgb(89,87,87);padding:5px 15px 5px 15px;}QMenu::item:selected "
        "{background-color:rgb(235,110,36);}QMenu::item:pressed {border: 1px solid rgb(60,60,61);background-color: "
        "rgb(220,80,6);}"));
    // Titles and the second and third lines are the server's text: plain.
    ui->middleLabel->setTextFormat(Qt::PlainText);
    ui->bottomLabel->setTextFormat(Qt::PlainText);
}

AnXuan58HouseListItemView::~AnXuan58HouseListItemView() = default;

void AnXuan58HouseListItemView::setPhoto(const QString &photo)
{
    ui->photoShowLabel->setBackgroundImage(photo, true, 0);
}

void AnXuan58HouseListItemView::setTitle(const QString &title)
{
    ui->nameLabel->setText(title);
}

void AnXuan58HouseListItemView::setMiddleText(const QString &txt)
{
    ui->middleLabel->setText(txt);
}

void AnXuan58HouseListItemView::setBottomText(const QString &txt)
{
    ui->bottomLabel->setText(txt);
}

void AnXuan58HouseListItemView::setPrice(const QString &price)
{
    // The price is the server's text: escaped before it is set in the markup.
    ui->priceLabel->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:27px; font-weight:600;\">%1"
                                           "</span></p></body></html>")
                                .arg(price.toHtmlEscaped()));
}

void AnXuan58HouseListItemView::fillMenu()
{
    for (QAction *action : m_menu->actions()) {
        m_menu->removeAction(action);
        action->deleteLater();
    }
    QAction *remove = m_menu->addAction(QStringLiteral("删除"));
    connect(remove, &QAction::triggered, this, &AnXuan58HouseListItemView::deleteItem);
}

void AnXuan58HouseListItemView::showMenu(const QPoint &at)
{
    fillMenu();
    // Not exec(): a reload may replace the tile while its menu is open.
    m_menu->popup(at);
}

void AnXuan58HouseListItemView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->buttons() & Qt::RightButton) {
        if (pushportal::storedUserIsManager())
            showMenu(QCursor::pos());
    } else if (event->buttons() & Qt::LeftButton) {
        emit clickItem();
    }
}

void AnXuan58HouseListItemView::enterEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color:rgb(245,245,245);"));
    QWidget::enterEvent(event);
}

void AnXuan58HouseListItemView::leaveEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color:rgb(255,255,255);"));
    QWidget::leaveEvent(event);
}
