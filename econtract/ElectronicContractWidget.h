#pragma once

#include "econtract/EleContractTemplateListWidget.h"

#include <QJsonValue>
#include <QPointer>
#include <QWidget>

#include "widgets/popups/CommonAddWidget.h"

class ElectricContractMainPageWidget;
class EleContractListWidget;
class QPushButton;
class QStackedWidget;

// The page of the e-contract app: tabs home, contract list and templates
// over a page stack, the settings button and the refresh button. It keeps
// the company's e-contract settings stored and the seal placements of the
// printed documents in step with them.
class ElectronicContractWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ElectronicContractWidget(QWidget *parent = nullptr);

    // 1 (and 0 or below) home, 2 list, 3 templates.
    void setCurrentPage(int index);

    int currentIndex() const { return currentPageIndex; }
    ElectricContractMainPageWidget *homePage() const { return mainPage; }
    EleContractListWidget *listPage() const { return listWidget; }
    QWidget *templatePage() const { return templateWidget; }
    QPushButton *settingsButton() const { return pushButton_set; }
    CommonAddWidget *settingsPopup() const { return setPopup; }

    // The placement of a seal as newly made: page, position and size, with
    // the width following the picture's whole-number width-to-height ratio.
    static QVariantMap newSealPlacement(const QString &sealKey, int pictureWidth, int pictureHeight);

public slots:
    void refreshData();
    void contractSetWidget();
    void downloadEleSet();
    void deal_EleSetData(QJsonValue value);
    void zhangAddressData();

private:
    void dealZhangPhoto(const QString &path);

    QWidget *navWidget = nullptr;
    QPushButton *pushButton_set = nullptr;
    QPushButton *btn_1 = nullptr;
    QPushButton *btn_2 = nullptr;
    QPushButton *btn_3 = nullptr;
    QPushButton *refreshPushButton = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    ElectricContractMainPageWidget *mainPage = nullptr;
    EleContractListWidget *listWidget = nullptr;
    EleContractTemplateListWidget *templateWidget = nullptr;
    QPointer<CommonAddWidget> setPopup;
    // The download of the seal of the settings read last: a picture of
    // settings read before it is no longer the company's seal.
    QPointer<QObject> sealLoader;
    int currentPageIndex = 1;
};
