/*
 * Holds the data behind an editing page (one tool's item data, a list of groups and the row views)
 * next to pointers to its input controls. The accessors hand out the live controls, so a caller
 * can change what the page shows. The static definition builder works from its arguments alone and
 * needs no page.
 */
#pragma once

#include "econtract/CustomEleContractData_Model.h"
#include "econtract/EleContractToolItem_Model.h"

#include <QJsonValue>
#include <QList>
#include <QWidget>

// Pointers are all this header needs of these classes; code that calls through an accessor must
// include the full header itself.
class CustomComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class Tools_MoreChoose_ItemView;

// The page that composes one choice-group tool of the template editor from
// fixed, input and date rows and stores it in a tool group on the server.
class Eletemplate_MoreChoose_ToolsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit Eletemplate_MoreChoose_ToolsWidget(QWidget *parent = nullptr);
    void setGroupData(const EleContractToolItem_Model::ItemData &item);

    // The list is a copy, but its pointers are the page's own row views.
    QList<Tools_MoreChoose_ItemView *> rows() const { return itemViews; }
    CustomComboBox *groupBox() const { return comboBox_group; }
    CustomComboBox *itemTypeBox() const { return comboBox_item_type; }
    QLineEdit *nameEdit() const { return lineEdit_name; }
    QRadioButton *requiredButton() const { return radioButton_required_true; }
    QPushButton *submitButton() const { return pushButton_submit; }

    // The definition text of a group (as stored in the tool's data).
    static QVariantMap groupDefinition(const QString &groupName, const QString &title, const QString &key, bool required,
                                       const QList<CustomEleContractData_Model::AddContent> &rows);

signals:
    void operateSuccess();

public slots:
    void downloadData();
    void dealGroupData(const QJsonValue &value);
    void startAddItem(Tools_MoreChoose_ItemView *view);
    // Passes a null view, so the slot with the argument has to accept null.
    void startAddItem() { startAddItem(nullptr); }
    void addNoInputItem(Tools_MoreChoose_ItemView *view);
    void addInputItem(Tools_MoreChoose_ItemView *view);
    void addDateChooseItem(Tools_MoreChoose_ItemView *view);
    void addItemView(const CustomEleContractData_Model::AddContent &model, Tools_MoreChoose_ItemView *view);
    void sureButtonClick();

private:
    // No parameter mentions Editor, so each call must name it explicitly.
    template<typename Editor>
    void openEditor(Tools_MoreChoose_ItemView *view, int width, int height, const QString &addTitle, const QString &modifyTitle);
    void removeRow(Tools_MoreChoose_ItemView *view);

    EleContractToolItem_Model::ItemData tool;
    QList<EleContractToolItem_Model::ListData> groups;
    QList<Tools_MoreChoose_ItemView *> itemViews;

    // Null until assigned, and the accessors return these pointers unchecked.
    CustomComboBox *comboBox_group = nullptr;
    QLineEdit *lineEdit_name = nullptr;
    QRadioButton *radioButton_required_false = nullptr;
    QRadioButton *radioButton_required_true = nullptr;
    CustomComboBox *comboBox_item_type = nullptr;
    QPushButton *pushButton_addItem = nullptr;
    QVBoxLayout *verticalLayout_item = nullptr;
    QPushButton *pushButton_submit = nullptr;
};
