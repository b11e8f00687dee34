#include "microsite/home/TabButtonWidget.h"

#include "ui_TabButtonWidget.h"

#include "widgets/controls/LiteralText.h"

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
}

TabButtonWidget::~TabButtonWidget() = default;

void TabButtonWidget::setTitle(const QString &title)
{
    setLiteralText(ui->pushButton_title, title);
}

QString TabButtonWidget::title() const
{
    return shownText(ui->pushButton_title->text());
}

void TabButtonWidget::setSelected(bool selected)
{
    ui->widget->setStyleSheet(
        selected ? QStringLiteral("QWidget#widget{border-bottom: 3px solid rgb(12, 145, 235);border-radius:0px;}"
                                  "QWidget{color: rgb(12, 145, 235);font:15px \"微软雅黑\";}")
                 : QStringLiteral("QWidget#widget{border-bottom: 3px solid white;border-radius:0px;}"
                                  "QWidget{color: rgb(140, 140, 140);font:15px \"微软雅黑\";}"));
}
