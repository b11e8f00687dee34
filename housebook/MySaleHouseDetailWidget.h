#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

// The listing detail window in its smallest form: a plain, masked view of one
// listing from the local store, paging through the list it was opened from,
// and the read-history step. The description, photo, video and tab pages
// fill it in later.
class MySaleHouseDetailWidget : public QWidget
{
    Q_OBJECT

public:
    MySaleHouseDetailWidget(QWidget *parent = nullptr, int mode = 1, int secondMode = 1);

    void setHouseList(int index, const QList<int> &ids, int third);
    void setHouseId(int id);

    int currentHouseId() const { return houseId; }
    QString shownText() const;

signals:
    void closeWidget();
    void pageChange(int page);

private:
    void showIndex(int index);
    void markRead(int id, int types, bool isRead);

    QTextBrowser *view = nullptr;
    QPushButton *previousButton = nullptr;
    QPushButton *nextButton = nullptr;
    QList<int> houseIds;
    int currentIndex = -1;
    int houseId = 0;
};
