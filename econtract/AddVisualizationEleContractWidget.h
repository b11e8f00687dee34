#pragma once

#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleContractList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>

#include <memory>

#include "widgets/popups/CommonAddWidget.h"
class CustomTextEdit;
class QPushButton;
#include "econtract/AddVisualizationEleInputWidget.h"

namespace Ui {
class AddVisualizationEleContractWidget;
}

// Visual filling: the contract template shown as the document it prints as,
// every field a link. A click on a field opens the step-by-step input panel
// near the bottom of the main window; every step redraws the document with
// the values and the current field in red. "保存" posts the value map as
// the contract's print map and has the PDF files built and uploaded in the
// background.
class AddVisualizationEleContractWidget : public QWidget
{
    Q_OBJECT
public:
    using Data = CustomEleContractData_Model::Data;

    explicit AddVisualizationEleContractWidget(QWidget *parent = nullptr);
    ~AddVisualizationEleContractWidget() override;

    // No contractId: a new contract of type in box; otherwise the saved
    // contract row, whose print map is loaded.
    void setContractData(const QString &html, int type, RecordId box, RecordId contractId,
                         const EleContractList_Model::ListData &row);

    QVariantMap valueMap() const { return values; }
    QList<Data> fieldList() const { return fields; }
    int currentIndex() const { return index; }
    addVisualizationEleInputWidget *inputPanel() const { return panel; }
    CustomTextEdit *document() const { return textBrowser; }
    QPushButton *saveButton() const { return pushButton_sure; }
    QPushButton *cancelButton() const { return pushButton_cancle; }

    // The link of the field at position i of the field list, as the document
    // carries it (for driving the page without a mouse).
    QUrl fieldLink(int i) const;

signals:
    void closeWidget();
    void addSuccess();
    void editSuccess();

public slots:
    void clickItem(QUrl url);
    void updateUI(QVariantMap map, QList<CustomEleContractData_Model::Data> list);
    void scrollIndex(int i);
    void sureButtonClick();
    void submitSuccess(QJsonValue value);

private:
    void restoreScroll();
    // Opens the input panel on the field at position i of the field list.
    void openPanelAt(int i);

    QVariantMap values;
    RecordId boxid;
    int type = 0;
    RecordId contractId;   // none for a new contract
    EleContractList_Model::ListData record;
    QString html;
    QList<Data> fields;
    int index = -1;
    QPointer<addVisualizationEleInputWidget> panel;
    QPointer<CommonAddWidget> panelFrame;
    int keptScroll = 0;
    // What each field held when the contract was opened: what differs from
    // it was typed on this page and is lost when it closes unsaved.
    QStringList openedContents;

    std::unique_ptr<Ui::AddVisualizationEleContractWidget> ui;
    CustomTextEdit *textBrowser = nullptr;
    QPushButton *pushButton_sure = nullptr;
    QPushButton *pushButton_cancle = nullptr;
};
