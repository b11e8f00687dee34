#pragma once

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "core/RecordId.h"
#include "widgets/requests/RecordStep.h"

class OmitLabel;
class MyWebWidget;
class NewHouseProductAlbumWidget;
class NewHouseProductBuildingMessageWidget;
class NewHouseProductQuestionWidget;
class NewHouseProductSaleDynamicWidget;
class NewHouseProductSalePointWidget;
class NewHouseProductSalePolicyWidget;
class OmitLabel;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QStackedWidget;

// The project's position for the surroundings map page:
// {"residenceData":[{"id":…,"lat":"…","lng":"…","name":"…"}]}, compact.
QString newHouseMapJson(const QVariantMap &detail);

// The surroundings map ("周边配套"): the server's page "map/zhoubian.html",
// handed the project's position through its script function setData. The
// text is kept and sent again whenever the page (re)loads.
class NewHouseProductAroundMacthWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseProductAroundMacthWidget(QWidget *parent = nullptr);
    void setData(const QString &json);
    QString data() const { return m_json; }
    MyWebWidget *webView() const { return m_web; }

private:
    void sendData();

    MyWebWidget *m_web = nullptr;
    QString m_json;
};

// The base details of one project: name and reception hours, validity,
// address, fifteen facts, contacts, salespeople and tags, the collect
// toggle, the surroundings description, stepping to the neighbours and
// editing. Its right column holds the sales sub-pages.
class NewHouseProductBaseMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseProductBaseMessageWidget(QWidget *parent = nullptr);
    RecordId projectId() const { return m_id; }
    QVariantMap detail() const { return m_detail; }

signals:
    void backJs(QString js);
    void goToAround();
    void lastHouse();
    void nextHouse();
    // The record of project id arrived readable and is shown.
    void projectShown(RecordId id);

public slots:
    void house_id(RecordId id);
    void downloadBaseMessage();
    void deal_baseMessage(QJsonValue result_value);
    void loadBaseMessage();
    void showHouseTag(QString tags);
    void showAroundTxt();
    void showMap();
    void collocteHouse();
    void collocteHousePicShow();
    void editBaseMessage();
    void childWidgetSwitch();
    void setCurrentPage(int chooseIndex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The name and its reception hours on label_name, cut with "…" to its
    // width, whole in its tip.
    void showName();
    void announceChange();
    void askProject(RecordId id);
    // The sales pages on the project shown.
    void pointSalesPages();

    // The project shown (before the first reply, the one asked for).
    RecordId m_id;
    RecordStep<RecordId> m_step;
    QVariantMap m_detail;
    QList<QLabel *> m_tagLabels;
    QSpacerItem *m_tagSpacer = nullptr;
    bool m_collecting = false;
    NewHouseProductSalePolicyWidget *m_policy = nullptr;
    NewHouseProductSaleDynamicWidget *m_news = nullptr;
    NewHouseProductSalePointWidget *m_points = nullptr;
    NewHouseProductQuestionWidget *m_questions = nullptr;

    QLabel *label_name = nullptr;
    QPushButton *collectButton = nullptr;
    QPushButton *pushButton_edit = nullptr;
    QLabel *label_vaildDate = nullptr;
    OmitLabel *label_address = nullptr;
    QPushButton *pushButton_map = nullptr;
    QList<OmitLabel *> m_contents;
    QPushButton *pushButton_around = nullptr;
    QWidget *widget_tag = nullptr;
    QGridLayout *gridLayout_tag = nullptr;
    QLabel *label_duiJie = nullptr;
    QLabel *label_xiaoShou = nullptr;
    QPushButton *lastPushButton = nullptr;
    QPushButton *nextPushButton = nullptr;
    QList<QPushButton *> m_subTabs;
    QStackedWidget *stackedWidget = nullptr;
};

// The project detail window: four tabs (base details, album, sand table,
// surroundings map) over one project of a list of ids, with stepping to the
// previous and next project. Its host frames it and closes it on
// closeWidget().
class NewHouseProductDetailStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseProductDetailStackWidget(QWidget *parent = nullptr);

    void setHouseList(int index, const RecordIds &ids);
    void setHouseId(RecordId id);
    RecordId currentId() const { return m_step.id(); }
    int currentIndex() const { return m_step.row(); }
    RecordIds ids() const { return m_ids; }
    NewHouseProductBaseMessageWidget *basePage() const { return m_base; }
    NewHouseProductAroundMacthWidget *mapPage() const { return m_map; }

signals:
    void closeWidget();

public slots:
    void childWidgetSwitch();
    void setCurrentPage(int chooseIndex);
    void nextPage();
    void lastPage();

private:
    // The base page shows project id: a step to it is committed.
    void projectShown(RecordId id);
    // The album and sand table on the project shown.
    void pointPages();

    QString m_mapJson;
    // The row and id shown, committed when the base page shows a step's project.
    RecordStep<RecordId> m_step;
    RecordIds m_ids;
    NewHouseProductBaseMessageWidget *m_base = nullptr;
    NewHouseProductAlbumWidget *m_album = nullptr;
    NewHouseProductBuildingMessageWidget *m_building = nullptr;
    NewHouseProductAroundMacthWidget *m_map = nullptr;
    QList<QPushButton *> m_tabs;
    QStackedWidget *stackedWidget = nullptr;
};
