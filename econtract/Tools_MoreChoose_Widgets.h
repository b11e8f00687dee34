#pragma once

#include "econtract/CustomEleContractData_Model.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;

// One choice row of a choice group: its name with a tag of its kind, and a
// delete button.
class Tools_MoreChoose_ItemView : public QWidget
{
    Q_OBJECT
public:
    explicit Tools_MoreChoose_ItemView(QWidget *parent = nullptr);
    void setData(const CustomEleContractData_Model::AddContent &content);
    CustomEleContractData_Model::AddContent getData() const { return record; }
    QPushButton *titleButton() const { return pushButton_title; }

signals:
    void modifyItem();
    void deleteItem();

private:
    CustomEleContractData_Model::AddContent record;
    QPushButton *pushButton_title = nullptr;
    QPushButton *pushButton_delete = nullptr;
};

// The editors of one choice row. Each keeps a whole record and changes
// only its own fields on submission.
class Tools_MoreChoose_EditorBase : public QWidget
{
    Q_OBJECT
public:
    QLineEdit *nameEdit() const { return lineEdit_name; }
    QPushButton *submitButton() const { return pushButton_submit; }

signals:
    void submit(CustomEleContractData_Model::AddContent content);

public slots:
    void sureButtonClick();

protected:
    Tools_MoreChoose_EditorBase(int kind, QWidget *parent);
    // Adds a labelled row to the form.
    void addRow(const QString &label, QWidget *field);
    void finishForm();
    virtual void fillOwnFields(CustomEleContractData_Model::AddContent &content) const { Q_UNUSED(content); }

    CustomEleContractData_Model::AddContent record;
    QLineEdit *lineEdit_name = nullptr;
    QPushButton *pushButton_submit = nullptr;

private:
    int kindCode;
};

class Tools_MoreChoose_NoInput_Widget : public Tools_MoreChoose_EditorBase
{
    Q_OBJECT
public:
    explicit Tools_MoreChoose_NoInput_Widget(QWidget *parent = nullptr);
    void setData(const CustomEleContractData_Model::AddContent &content);
};

class Tools_MoreChoose_InputTextEdit_Widget : public Tools_MoreChoose_EditorBase
{
    Q_OBJECT
public:
    explicit Tools_MoreChoose_InputTextEdit_Widget(QWidget *parent = nullptr);
    void setData(const CustomEleContractData_Model::AddContent &content);

protected:
    void fillOwnFields(CustomEleContractData_Model::AddContent &content) const override;

private:
    void moneySwitch();

    QLineEdit *lineEdit_plaholder = nullptr;
    QRadioButton *radioButton_money_false = nullptr;
    QRadioButton *radioButton_money_ture = nullptr;
    QWidget *widget_unit = nullptr;
    QRadioButton *radioButton_unit_yuan = nullptr;
    QRadioButton *radioButton_unit_wan = nullptr;
    QRadioButton *radioButton_input_none = nullptr;
    QRadioButton *radioButton_input_int = nullptr;
    QRadioButton *radioButton_input_double = nullptr;
};

class Tools_MoreChoose_DateChoose_Widget : public Tools_MoreChoose_EditorBase
{
    Q_OBJECT
public:
    explicit Tools_MoreChoose_DateChoose_Widget(QWidget *parent = nullptr);
    void setData(const CustomEleContractData_Model::AddContent &content);

protected:
    void fillOwnFields(CustomEleContractData_Model::AddContent &content) const override;

private:
    QLineEdit *lineEdit_days = nullptr;
};

// "%1_%2_%3": the user's company, the user and the time in whole seconds;
// no two keys of one run share their second.
QString makeToolKey(QObject *parent);
