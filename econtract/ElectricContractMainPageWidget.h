#pragma once

#include "core/RecordId.h"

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
    // The home button of that action: 1 to 3 start a contract of type 0 to
    // 2, 4 opens the list, 6 the templates.
    void clickItemId(int action);
    void download_addNeedPackage();
    void deal_addNeedPackage(QJsonValue value);
    void addEle(QString name, QString model, int type, RecordId box);
    void addCanSeeEle(QVariantMap row);
    void addEleSuccess();

private:
    void openTemplate(const QVariantMap &row);

    QWidget *widget_functions = nullptr;
    QGridLayout *gridLayout_functions = nullptr;
    QPointer<CommonAddWidget> popup;
    int type = 0;
};
