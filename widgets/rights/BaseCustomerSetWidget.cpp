#include "widgets/rights/BaseCustomerSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/QProgressIndicator.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int kItemRole = Qt::UserRole + 1;

QListWidget *makeSortList(QWidget *parent, const QString &name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setDefaultDropAction(Qt::MoveAction);
    list->setStyleSheet(QStringLiteral("QListWidget{border:1px solid rgb(221,221,221);}"
                                       "QListWidget::item{height:32px;}"));
    return list;
}

QPushButton *makeBarButton(const QString &text, QWidget *parent, bool primary)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedSize(80, 30);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(primary ? QStringLiteral("border:0px;border-radius:3px;color:white;"
                                                   "background-color:rgb(12, 145, 235);")
                                  : QStringLiteral("border:1px solid rgb(221,221,221);border-radius:3px;"
                                                   "background-color:white;"));
    return button;
}

} // namespace

BaseCustomerSetWidget::BaseCustomerSetWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BaseCustomerSetWidget"));
    setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";color: rgb(80, 80, 80);"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 20, 30, 10);
    layout->setSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("显示的客户类别（勾选显示，拖动排序）："), this));
    categories = makeSortList(this, QStringLiteral("categoryList"));
    layout->addWidget(categories, 1);
    layout->addWidget(new QLabel(QStringLiteral("列表自定义显示（勾选显示，拖动排序）："), this));
    columns = makeSortList(this, QStringLiteral("columnList"));
    layout->addWidget(columns, 2);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    cancelButton = makeBarButton(QStringLiteral("取消"), this, false);
    sureButton = makeBarButton(QStringLiteral("应用"), this, true);
    bar->addWidget(cancelButton);
    bar->addWidget(sureButton);
    layout->addLayout(bar);
    sureButton->setEnabled(false);
    connect(cancelButton, &QPushButton::clicked, this, &BaseCustomerSetWidget::closeWidget);
    connect(sureButton, &QPushButton::clicked, this, &BaseCustomerSetWidget::save);
    load();
}

BaseCustomerSetWidget::~BaseCustomerSetWidget() = default;

QList<QVariantMap> BaseCustomerSetWidget::itemsOf(const QJsonValue &value)
{
    QJsonArray array;
    if (value.isArray())
        array = value.toArray();
    else if (value.isString())
        array = QJsonDocument::fromJson(value.toString().toUtf8()).array();
    QList<QVariantMap> items;
    for (const QJsonValue &item : array) {
        if (item.isObject())
            items << item.toObject().toVariantMap();
    }
    return items;
}

void BaseCustomerSetWidget::fill(QListWidget *list, const QList<QVariantMap> &items)
{
    list->clear();
    for (const QVariantMap &item : items) {
        auto *row = new QListWidgetItem(item.value(QStringLiteral("title")).toString(), list);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        row->setCheckState(item.value(QStringLiteral("choose")).toBool() ? Qt::Checked : Qt::Unchecked);
        row->setData(kItemRole, item);
    }
}

QString BaseCustomerSetWidget::textOf(QListWidget *list)
{
    // The chosen items first, in the order shown, then the others: the book
    // shows its tabs and columns in the order of the list.
    QJsonArray chosen;
    QJsonArray others;
    for (int i = 0; i < list->count(); ++i) {
        QVariantMap item = list->item(i)->data(kItemRole).toMap();
        const bool on = list->item(i)->checkState() == Qt::Checked;
        item.insert(QStringLiteral("choose"), on);
        (on ? chosen : others).append(QJsonObject::fromVariantMap(item));
    }
    for (const QJsonValue &item : qAsConst(others))
        chosen.append(item);
    return QString::fromUtf8(QJsonDocument(chosen).toJson(QJsonDocument::Compact));
}

void BaseCustomerSetWidget::load()
{
    auto *request = new NetRequestObjecet(this);
    QPointer<QProgressIndicator> overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &NetRequestObjecet::loadFinish, this, [overlay] {
        if (overlay)
            overlay->stopAnimation();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, &BaseCustomerSetWidget::dealConfig);
    request->download(api::app_getclientbookbconfig, QByteArray());
}

void BaseCustomerSetWidget::dealConfig(const QJsonValue &value)
{
    if (!value.isObject())
        return;
    const QJsonObject config = value.toObject();
    // The server sends the columns by id alone; their names, and the columns
    // it does not list yet, come from the built-in column catalogue, which
    // reads the company's copy of these settings.
    BaseMessage_SqlTable dictionary;
    const bool stored = dictionary.updateValue(QStringLiteral("customerbaseset"),
                                               dictionary.mapToJson(config.toVariantMap()));
    fill(categories, itemsOf(config.value(QStringLiteral("item"))));
    if (stored) {
        fill(columns, dictionary.getShowColumnsKind5(false));
    } else {
        HouseBookSet_SqlTable catalogue;
        const QString titled = catalogue.refreshColumns(itemsOf(config.value(QStringLiteral("liebiaoitem"))));
        fill(columns, dictionary.jsonToMapVector(titled));
    }
    loaded = true;
    sureButton->setEnabled(true);
}

void BaseCustomerSetWidget::setEditable(bool editable)
{
    categories->setEnabled(editable);
    columns->setEnabled(editable);
    sureButton->setVisible(editable);
}

void BaseCustomerSetWidget::save()
{
    // Saving before the settings arrived would overwrite them with nothing.
    if (!loaded || sureButton->isHidden())
        return;
    // A book without a shown category would leave the page without tabs.
    bool anyCategory = false;
    for (int i = 0; i < categories->count(); ++i)
        anyCategory = anyCategory || categories->item(i)->checkState() == Qt::Checked;
    if (!anyCategory) {
        showWarning(QStringLiteral("请至少选择一个类目项显示"));
        return;
    }
    auto *request = new NetRequestObjecet(this);
    QPointer<QProgressIndicator> overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &NetRequestObjecet::loadFinish, this, [overlay] {
        if (overlay)
            overlay->stopAnimation();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        emit closeWidget();
        emit setSuccess();
    });
    request->download(api::app_clientbookbconfig, FormBody()
                                                      .add(QStringLiteral("item"), textOf(categories))
                                                      .add(QStringLiteral("liebiaoitem"), textOf(columns)));
}
