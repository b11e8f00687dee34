#include "microsite/home/TabButtonWidget.h"

#include "ui_TabButtonWidget.h"

#include "widgets/controls/LiteralText.h"

#include <QEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

TabButtonWidget::TabButtonWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::TabButtonWidget)
{
    ui->setupUi(this);
    connect(ui->pushButton_title, &QPushButton::clicked, this, &TabButtonWidget::clickItem);
    connect(ui->pushButton_delete, &QPushButton::clicked, this, &TabButtonWidget::deleteItem);
    // An opened app's tab and its × are stops of the Tab chain, as the
    // home tab is: the keyboard goes back to a page and closes it.
    ui->pushButton_title->setFocusPolicy(Qt::StrongFocus);
    ui->pushButton_delete->setFocusPolicy(Qt::StrongFocus);
    // The tabs share the bar: a title is cut to the room its tab has then,
    // in the font of its style.
    ui->pushButton_title->installEventFilter(this);
}

TabButtonWidget::~TabButtonWidget() = default;

void TabButtonWidget::setTitle(const QString &title)
{
    m_title = title;
    fitTitle();
}

QString TabButtonWidget::title() const
{
    return m_title;
}

void TabButtonWidget::fitTitle()
{
    // The room inside the button's style: its form pads the text 22 pixels
    // at the left.
    QPushButton *button = ui->pushButton_title;
    button->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = QStyleOptionButton::Flat;
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    setFittedText(button, m_title, room);
}

bool TabButtonWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Its width, and its font once the selected or plain style is set.
    if (watched == ui->pushButton_title
        && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange
            || event->type() == QEvent::StyleChange))
        fitTitle();
    return QWidget::eventFilter(watched, event);
}

void TabButtonWidget::setSelected(bool selected)
{
    ui->widget->setStyleSheet(
        selected ? QStringLiteral("QWidget#widget{border-bottom: 3px solid rgb(12, 145, 235);border-radius:0px;}"
                                  "QWidget{color: rgb(12, 145, 235);font:15px \"微软雅黑\";}")
                 : QStringLiteral("QWidget#widget{border-bottom: 3px solid white;border-radius:0px;}"
                                  "QWidget{color: rgb(140, 140, 140);font:15px \"微软雅黑\";}"));
}
