#include "HouseSearch_SixWidget.h"

#include "widgets/popups/PopupHosts.h"
#include "widgets/lists/SearchDownLoadWidget.h"
#include "widgets/lists/TypeAheadSearch.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "storage/CommunityMessage_DataSqlTable.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

HouseSearch_SixWidget::HouseSearch_SixWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseSearch_SixWidget"));
    resize(147, 33);
    setMaximumWidth(200);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    xiaoQuSearcherWidget = new SearchDownLoadWidget(this);
    xiaoQuSearcherWidget->setObjectName(QStringLiteral("xiaoQuSearcherWidget"));
    xiaoQuSearcherWidget->setMinimumSize(0, 0);
    xiaoQuSearcherWidget->setStyleSheet(QStringLiteral(
        "QLineEdit{border:1px solid rgb(221,221,221);border-radius:3px;color: rgb(60, 60, 60);"
        "font:13px \"微软雅黑\";}"));
    verticalLayout->addWidget(xiaoQuSearcherWidget);
    // The suggestions float over the whole window.
    xiaoQuSearcherWidget->setPopupParent(popupMainWindow());

    connect(xiaoQuSearcherWidget, &SearchDownLoadWidget::lineTextChange, this, &HouseSearch_SixWidget::deal_XiaoQuSearch);
    connect(xiaoQuSearcherWidget, &SearchDownLoadWidget::ItemClick, this,
            [this] { emit lineTextValue(searchItem, xiaoQuSearcherWidget->text()); });
    connect(xiaoQuSearcherWidget, &SearchDownLoadWidget::returnClick, this, &HouseSearch_SixWidget::startSearch);
}

void HouseSearch_SixWidget::setItem(const QString &placeholder, int item)
{
    searchItem = item;
    const QStringList parts = placeholder.split(QLatin1Char(','), Qt::KeepEmptyParts);
    xiaoQuSearcherWidget->setPlaceholderText(parts.value(0));
    if (parts.size() > 1) {
        bool ok = false;
        const int number = parts.at(1).toInt(&ok, 10);
        suggestionMode = ok ? number : 0;
    }
}

void HouseSearch_SixWidget::setValue(const QString &)
{
}

void HouseSearch_SixWidget::clearValue()
{
    xiaoQuSearcherWidget->setText(QString());
    emit lineTextValue(searchItem, QString());
}

void HouseSearch_SixWidget::deal_XiaoQuSearch(QString key)
{
    emit lineTextValue(searchItem, key);
    // Whatever an older text asked the server for is of no use any more.
    if (serverSearch)
        serverSearch->cancel();
    // A text set by the program, as by clearValue, starts no search.
    if (!xiaoQuSearcherWidget->lineEditHasFocus())
        return;
    if (suggestionMode == 1) {
        if (key.isEmpty()) {
            xiaoQuSearcherWidget->setItems(QStringList());
            return;
        }
        auto *table = new CommunityMessage_DataSqlTable(this);
        CommunitySearchParam param;
        param.keyWord = key;
        const QList<QVariantMap> rows = table->getCommunityList(param, 0, 0, {QStringLiteral("name")});
        table->deleteLater();
        QStringList names;
        for (const QVariantMap &row : rows) {
            const QString name = jsonfields::text(row.value(QStringLiteral("name")));
            if (!name.isEmpty())
                names << name;
        }
        xiaoQuSearcherWidget->setItems(names);
    } else if (suggestionMode == 2 && !key.isEmpty()) {
        if (!serverSearch) {
            serverSearch = new TypeAheadSearch(this);
            serverSearch->setServerQuery(api::app_publicoffersearch, QStringLiteral("key"));
            connect(serverSearch, &TypeAheadSearch::found, this, &HouseSearch_SixWidget::showServerNames);
        }
        serverSearch->search(key);
    }
}

void HouseSearch_SixWidget::showServerNames(const QString &key, const QJsonValue &data)
{
    // An answer for a text the line no longer holds is dropped.
    if (!data.isArray() || key != xiaoQuSearcherWidget->text())
        return;
    QStringList names;
    const QJsonArray array = data.toArray();
    for (const QJsonValue &entry : array) {
        if (entry.isObject())
            names << jsonfields::text(entry.toObject().value(QStringLiteral("name")));
    }
    xiaoQuSearcherWidget->setItems(names);
}
