#include "PermissionFinancialWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

struct Row
{
    int id;
    const char *widget;
    const char *box;
    const char *text;
};

const Row kRows[] = {
    {78, "widget_addMessage", "checkBox_addMessage", "金融产品信息录入"},
    {79, "widget_modifyMessage", "checkBox_modifyMessage", "金融产品信息修改"},
    {80, "widget_list_sort", "checkBox_list_sort", "金融产品排序"},
    {81, "widget_deleteProduct", "checkBox_deleteProduct", "金融产品删除"},
};

} // namespace

PermissionFinancialWidget::PermissionFinancialWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PermissionFinancialWidget"));
    resize(729, 660);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget"));
    container->setStyleSheet(QStringLiteral(
        "#widget, #scrollAreaWidgetContents{background-color: white;}\n"
        "QWidget{font:14px \"微软雅黑\";color: rgb(80, 80, 80);}\n"
        "QCheckBox{spacing:5px;}\nQCheckBox:hover{color: rgb(12, 147, 240);}\n"
        "QCheckBox::indicator{width:14px;height:14px;}\n"
        "QCheckBox::indicator:unchecked{image: url(:/res/uncheck.png);}\n"
        "QCheckBox::indicator:unchecked:hover{image: url(:/res/check_hover.png);}\n"
        "QCheckBox::indicator:checked{image: url(:/res/check.png);}"));
    grid->addWidget(container, 0, 0);
    auto *column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(container);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll);
    auto *contents = new QWidget(scroll);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scroll->setWidget(contents);
    auto *rows = new QVBoxLayout(contents);
    rows->setSpacing(5);
    rows->setContentsMargins(0, 10, 0, 10);
    for (const Row &row : kRows) {
        auto *line = new QWidget(contents);
        line->setObjectName(QLatin1String(row.widget));
        line->setFixedHeight(40);
        auto *layout = new QHBoxLayout(line);
        layout->setSpacing(0);
        layout->setContentsMargins(30, 0, 10, 0);
        auto *box = new QCheckBox(QString::fromUtf8(row.text), line);
        box->setObjectName(QLatin1String(row.box));
        box->setCursor(Qt::PointingHandCursor);
        layout->addWidget(box);
        rows->addWidget(line);
        const int index = boxes.size();
        boxes << box;
        items << QVariantMap();
        connect(box, &QCheckBox::clicked, this, [this, index](bool on) {
            items[index].insert(QStringLiteral("selected"), on);
            emit valueChange(items);
        });
    }
    rows->addStretch(1);
}

void PermissionFinancialWidget::setPermissionValue(const QVariantList &content)
{
    // A job shows its own rights only: what its list lacks starts unticked
    // and unheld, never as the job shown before left it.
    for (int i = 0; i < boxes.size(); ++i) {
        items[i] = QVariantMap();
        boxes.at(i)->setChecked(false);
    }
    for (const QVariant &element : content) {
        const QVariantMap item = element.toMap();
        const int id = item.value(QStringLiteral("id")).toInt();
        for (int i = 0; i < boxes.size(); ++i) {
            if (kRows[i].id != id)
                continue;
            items[i] = item;
            boxes.at(i)->setChecked(item.value(QStringLiteral("selected")).toBool());
        }
    }
}
