#pragma once

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "widgets/web/MyWebWidget.h"
class QPushButton;

// The building map of an estate, for the estate tab of the listing detail
// window and the estate detail window: the server's map page centred on
// the estate with its buildings; a click on a building opens its building
// table; "查看" opens the map full-screen, editable (with the per-building
// listing counts) for managers and holders of right 19. An edited estate
// from the page is checked before anything is sent: only a name, numeric
// coordinates in range and well-formed buildings are taken.
class CommunityMapRightShowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CommunityMapRightShowWidget(QWidget *parent = nullptr);
    ~CommunityMapRightShowWidget() override;

    Q_INVOKABLE void setCommunityData(const QVariantMap &record);
    QVariantMap communityData() const { return m_data; }
    QString buildingTreeText() const { return m_tree; }
    MyWebWidget *smallMap() const { return m_web; }
    MyWebWidget *bigMap() const { return m_bigMap; }
    static bool mayEditMap();

signals:
    void refreshBaseMsg();
    // An edited estate from the map page was refused (reason shown too).
    void editRefused(QString reason);

public slots:
    void showMap();
    void showBigMap();
    void clickBuilding(QString msg);
    QString getLoadJs();
    void modifyLouDongMsg(QString text);
    QString appendBuildMessage(QVariantMap buildingMap);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void smallMapLoaded();
    void openBuildingFrom(QWidget *opener, const QString &msg);

    QVariantMap m_data;
    QString m_tree;
    QPointer<MyWebWidget> m_bigMap;
    QWidget *m_right;
    MyWebWidget *m_web;
    QWidget *m_webSee;
    QPushButton *m_see;
    bool m_sending = false;
};
