#pragma once

#include "econtract/CustomEleContractData_Model.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// A window that shows a template before and after its trip through the
// editor; its button hands the before text back.
class EleContractTemplateDebugWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EleContractTemplateDebugWidget(QWidget *parent = nullptr);
    QPlainTextEdit *beforePane() const { return before; }
    QPlainTextEdit *afterPane() const { return after; }

signals:
    void changeHTML(QString html);

public slots:
    void setBeforeHTML(const QString &html);
    void setAfterHTML(const QString &html);

private:
    QPlainTextEdit *before = nullptr;
    QPlainTextEdit *after = nullptr;
};

// The display rules of one template field: a custom title, what an empty
// value prints, a comparison with its two replacements, prefix, suffix and
// masking of all but the first three and last four characters.
class EleTemplate_HTMLStyle_Widget : public QWidget
{
    Q_OBJECT
public:
    explicit EleTemplate_HTMLStyle_Widget(QWidget *parent = nullptr);
    void openModify(const CustomEleContractData_Model::Data &model);
    QLineEdit *field(const QString &name) const;
    QPushButton *submitButton() const { return pushButton_submit; }
    QPushButton *modifyButton() const { return pushButton_modify; }

signals:
    void backModifyModel(CustomEleContractData_Model::Data model);
    void modifyToolData(CustomEleContractData_Model::Data model);

private:
    CustomEleContractData_Model::Data edited() const;

    CustomEleContractData_Model::Data record;
    QLineEdit *lineEdit_name = nullptr;
    QLineEdit *lineEdit_replace = nullptr;
    QLineEdit *lineEdit_compare = nullptr;
    QLineEdit *lineEdit_check = nullptr;
    QLineEdit *lineEdit_uncheck = nullptr;
    QLineEdit *lineEdit_before = nullptr;
    QLineEdit *lineEdit_extra = nullptr;
    QCheckBox *checkBox_three_four = nullptr;
    QPushButton *pushButton_submit = nullptr;
    QPushButton *pushButton_modify = nullptr;
};
