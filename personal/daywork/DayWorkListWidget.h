#pragma once

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class DayWorkListItemView;
class ImageShowLabel;
class LatestRequest;
class OmitLabel;
class QHBoxLayout;
class QLabel;
class QProgressIndicator;
class QPushButton;
class ScrollListWidget;

// One report of the list: the author's photo and name, the reader's part
// ("抄送人", "审批人"), the time, the report in one line, and a strip of its
// comments and likers when it has comments. A press opens the report.
class DayWorkListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkListItemView(QWidget *parent = nullptr);
    void setData(const QVariantMap &row);

    QString nameText() const;
    QString roleText() const;
    QString commentText() const;
    bool stripShown() const;
    int likerPhotos() const;

    // Liker photos a row shows at most.
    static constexpr int kMaxLikerPhotos = 30;

signals:
    void goToDetail(int id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QVariantMap m_row;
    ImageShowLabel *label_photo = nullptr;
    QLabel *label_name = nullptr;
    QLabel *label_des = nullptr;
    QLabel *label_time = nullptr;
    OmitLabel *label_content = nullptr;
    QWidget *widget_zan = nullptr;
    QHBoxLayout *horizontalLayout_zan = nullptr;
    OmitLabel *label_comment = nullptr;
    int m_likers = 0;
};

// The reports not yet approved (type 0) or approved (1) that the reader may
// see, 20 a page, filtered by the author's store and the author; a row opens
// the report in the pop-up "日清详情". Every reload asks again with the
// current page and filters; only the newest answer is shown.
class DayWorkListWidget : public QWidget
{
    Q_OBJECT

public:
    DayWorkListWidget(int type, QWidget *parent = nullptr);

    int listType() const { return type; }
    int page() const { return pageIndex; }
    QList<QVariantMap> shownRows() const { return rows; }
    QList<DayWorkListItemView *> rowViews() const;
    CustomComboBox *storeBox() const { return comboBox_store; }
    CustomComboBox *staffBox() const { return comboBox_people; }
    QPushButton *lastPageButton() const { return pushButton_lastPage; }
    QPushButton *nextPageButton() const { return pushButton_nextPage; }
    bool isLoading() const;

    static constexpr int kPageRows = 20;

signals:
    // The newest list answer was shown.
    void listShown();

public slots:
    void download_allStaffList();
    void deal_staffList(const QJsonValue &resultValue);
    void storeChooseDeal(int index);
    void staffChooseDeal(int index);
    void pageDeal();
    void downloadDayWorkList();
    void dealDayWorkList(const QJsonValue &value);
    void showListView();
    QWidget *showDetailWidget(int id);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int type = 0;
    QList<QVariantMap> rows;
    int pageIndex = 1;
    QList<QVariantMap> stores;
    int staffIndex = 0;
    int storeIndex = 0;
    CustomComboBox *comboBox_store = nullptr;
    CustomComboBox *comboBox_people = nullptr;
    ScrollListWidget *contentScrollView = nullptr;
    QPushButton *pushButton_lastPage = nullptr;
    QPushButton *pushButton_nextPage = nullptr;
    LatestRequest *staffRequest = nullptr;
    LatestRequest *listRequest = nullptr;
    QPointer<QProgressIndicator> overlay;
};
