#pragma once

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class ApplicationItemChooseView;
class LoadGate;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The company's e-contract settings: review switch, source of the company
// block, the company block itself and the certificate picture types. Rows
// the user may not change are hidden; their loaded values go back unchanged.
class EleContractSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EleContractSetWidget(QWidget *parent = nullptr);

    // For tests and the stack.
    QLineEdit *cerNumEdit() const { return lineEdit_cerNum; }
    QLineEdit *companyNameEdit() const { return lineEdit_company_name; }
    QLineEdit *simpleNameEdit() const { return lineEdit_simple_name; }
    QLineEdit *telEdit() const { return lineEdit_tel; }
    QRadioButton *reviewOpenButton() const { return radioButton_review_open; }
    QRadioButton *reviewCloseButton() const { return radioButton_review_close; }
    QRadioButton *companyButton() const { return radioButton_company; }
    QRadioButton *selfButton() const { return radioButton_self; }
    ApplicationItemChooseView *photoTypesView() const { return cerPhotosWidget; }

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void downloadEleSet();
    void deal_EleSetData(QJsonValue value);
    void addCerPhotosType();
    void modifyPhotosType(QVariantMap map);
    void deletePhotosType(int id);
    void submitData();

private:
    // The one-line entry pop-up of the picture types; accepted(text) runs
    // with a non-empty entry after the pop-up closed.
    void askTypeName(const QString &title, const QString &preset, const std::function<void(QString)> &accepted);
    void post(const QString &path, const QByteArray &body, const std::function<void()> &onSuccess);

    QRadioButton *radioButton_review_open = nullptr;
    QRadioButton *radioButton_review_close = nullptr;
    QRadioButton *radioButton_company = nullptr;
    QRadioButton *radioButton_self = nullptr;
    QLineEdit *lineEdit_cerNum = nullptr;
    QLineEdit *lineEdit_company_name = nullptr;
    QLineEdit *lineEdit_simple_name = nullptr;
    QLineEdit *lineEdit_tel = nullptr;
    ApplicationItemChooseView *cerPhotosWidget = nullptr;
    LoadGate *gate = nullptr;
};
