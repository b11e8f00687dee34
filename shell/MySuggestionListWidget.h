#pragma once

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class MySuggestionListItem;
class QCheckBox;
class QLabel;
class QPushButton;
class ScrollListWidget;

// The user's own suggestions to the vendor with the vendor's replies.
class MySuggestionListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MySuggestionListWidget(QWidget *parent = nullptr);

    void downloadSuggestionData();
    QList<MySuggestionListItem *> rows() const { return viewList; }
    QList<QVariantMap> records() const { return dataList; }

public slots:
    void deal_suggestionData(QJsonValue resultValue);

signals:
    void enterDetailPage(QVariantMap map);

private:
    void fillList();

    ScrollListWidget *customListWidget = nullptr;
    QList<MySuggestionListItem *> viewList;
    QList<QVariantMap> dataList;
};
