#pragma once

#include <QMap>
#include <QVariantMap>
#include <QWidget>

class ApplicationItemChooseView;
class LoadGate;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The customer book rules of one customer category (0 sale, 1 rent, 2 new
// house): drop-out rules, expiry handling, pick-back days, assignment mode,
// private-customer limit, duplicate check, state names, tags and pay ways.
// "应用" checks and saves the whole form to app/clientbookconfig.
class SaleCustomerSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SaleCustomerSetWidget(QWidget *parent = nullptr);
    ~SaleCustomerSetWidget() override;

    // The category the page shows; a configuration's own type replaces it.
    void setCategory(int category) { customerType = category; }
    int category() const { return customerType; }
    // The category's stored settings: the save waits for them, so that a
    // form that never got them cannot send its empty lists over the
    // company's tags, pay ways and state names.
    void setConfigData(const QVariantMap &config);
    // They could not be read: told on the form, which then saves nothing.
    void configUnreadable(const QString &why);
    // The fields "应用" would send; empty with the warning text in *warning
    // when a check fails.
    // field: where the keyboard goes after the warning, when it is about one.
    QMap<QString, QString> requestFields(QString *warning, QWidget **field = nullptr) const;
    // Adds an item as the input pop-up does; false with the warning shown
    // when the text is refused.
    // field: the entry the text came from; it has the keyboard after a refusal.
    bool addItem(int type, const QString &text, QWidget *field = nullptr);

    QCheckBox *checkBox_chenJiao = nullptr;
    QLineEdit *lineEdit_protectDay = nullptr;
    QCheckBox *checkBox_follow = nullptr;
    QLineEdit *lineEdit_followDay = nullptr;
    QRadioButton *radioButton_deal_1 = nullptr;
    QRadioButton *radioButton_deal_2 = nullptr;
    QLineEdit *lineEdit_againJianRu = nullptr;
    QRadioButton *radioButton_distribute_1 = nullptr;
    QRadioButton *radioButton_distribute_2 = nullptr;
    QLineEdit *lineEdit_privateNum = nullptr;
    QRadioButton *radioButton_repeat_open = nullptr;
    QRadioButton *radioButton_repeat_close = nullptr;
    QLineEdit *lineEdit_a = nullptr;
    QLineEdit *lineEdit_b = nullptr;
    QLineEdit *lineEdit_c = nullptr;
    QLineEdit *lineEdit_d = nullptr;
    QToolButton *tagsAddButton = nullptr;
    ApplicationItemChooseView *tagsWidget = nullptr;
    QToolButton *pushButton_addPayWay = nullptr;
    ApplicationItemChooseView *payWayWidget = nullptr;
    QPushButton *canclePushButton = nullptr;
    QPushButton *surePushButton = nullptr;

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void add_tags(int type);
    QString getGradePara() const;
    void sureButtonClick();
    void deal_submitSuccess();
    void slot_closeWidget();

private:
    void buildForm();

    int customerType = 0;
    bool saving = false;
    LoadGate *gate = nullptr;
};
