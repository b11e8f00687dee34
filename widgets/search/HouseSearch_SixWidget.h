#pragma once

#include <QJsonValue>
#include <QWidget>

class SearchDownLoadWidget;
class TypeAheadSearch;

// Search item of an estate name with suggestions. Its value is the line's
// text as typed or picked. Suggestions come, by the item's mode, from
// nowhere (0), the company's local estates (1) or the server (2); only the
// answer to the newest text is shown.
class HouseSearch_SixWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearch_SixWidget(QWidget *parent = nullptr);

    // placeholder: "prompt,mode".
    void setItem(const QString &placeholder, int item);
    int mode() const { return suggestionMode; }
    SearchDownLoadWidget *searchLine() const { return xiaoQuSearcherWidget; }

public slots:
    int itemNumber() const { return searchItem; }
    // Takes no pre-filled value.
    void setValue(const QString &value);
    void clearValue();
    void deal_XiaoQuSearch(QString key);

signals:
    void lineTextValue(int item, QString text);
    void startSearch();

private:
    void showServerNames(const QString &key, const QJsonValue &data);

    SearchDownLoadWidget *xiaoQuSearcherWidget = nullptr;
    TypeAheadSearch *serverSearch = nullptr;
    int searchItem = 0;
    int suggestionMode = 0;
};
