#pragma once

#include <QJsonValue>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "widgets/popups/CommonAddWidget.h"
class QGridLayout;

// The home tab of the e-contract app: a banner over the buttons that start
// a sale, rent or other contract and lead to the list and the templates.
// Starting a contract asks for the templates of its type; one opens at once,
// several are offered to choose from.
class ElectricContractMainPageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ElectricContractMainPageWidget(QWidget *parent = nullptr);

    int chosenType() const { return type; }
    QWidget *functionsWidget() const { return widget_functions; }
    // The pop-up that shows the template chooser or a form; for tests.
    CommonAddWidget *lastPopup() const { return popup; }

signals:
    void goToEleList();
    void goToModel();
    void refreshEleList();

public slots:
    void clickItemId(int id);
    void download_addNeedPackage();
    void deal_addNeedPackage(QJsonValue value);
    void addEle(QString name, QString model, int type, int id);
    void addCanSeeEle(QVariantMap row);
    void addEleSuccess();

private:
    void openTemplate(const QVariantMap &row);

    QWidget *widget_functions = nullptr;
    QGridLayout *gridLayout_functions = nullptr;
    QPointer<CommonAddWidget> popup;
    int type = 0;
};
