#pragma once

#include "core/RecordId.h"
#include <QJsonValue>
#include <QMap>
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;
class QPushButton;

// "销售政策": the project's commission, reporting policy with its rule and
// the houses on sale, read-only, with "编辑" for users who may edit it.
class NewHouseProductSalePolicyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NewHouseProductSalePolicyWidget(QWidget *parent = nullptr);
    // Ignores ids of 0 or less.
    void setProductId(RecordId id);
    RecordId productId() const { return m_id; }
    QVariantMap record() const { return m_record; }

public slots:
    void downloadSalePolicy();
    void salePolicySet();
    void deal_salePolicyData(QJsonValue result_value);

private:
    void decideEditButton();

    RecordId m_id;
    quint64 m_generation = 0;
    QVariantMap m_record;
    // The server answered that the project has no sales policy yet.
    bool m_noPolicy = false;
    QLabel *label_commissionPolicy = nullptr;
    QLabel *label_reportPolicy = nullptr;
    QLabel *label_onSaleHouse = nullptr;
    QToolButton *toolButton_edit = nullptr;
};

// The sales policy editor; a save posts the whole policy and, on success,
// emits setSuccess() and tells the project lists.
class NewHouseSalesPolicySetWidget : public QWidget
{
    Q_OBJECT
public:
    NewHouseSalesPolicySetWidget(RecordId projectId, const QVariantMap &record, QWidget *parent = nullptr);

    // "a+b+c" as the server keeps commission tiers: "a_kvx_b_kvx_c".
    static QString tierText(const QString &typed);
    // The tiers as the server keeps them, shown as they are typed: "a+b+c".
    static QString shownTiers(const QString &stored);
    // The update fields (in key order when sent).
    QMap<QString, QString> fields() const;

signals:
    void setSuccess();

public slots:
    void loadData();
    void submitData();

private:
    RecordId m_id;
    QVariantMap m_record;
    QLineEdit *lineEdit_commissionRate = nullptr;
    QTextEdit *textEdit_commissionPolicy = nullptr;
    QLineEdit *lineEdit_telbefore = nullptr;
    QLineEdit *lineEdit_telafter = nullptr;
    QTextEdit *textEdit_reportPolicy = nullptr;
    QTextEdit *textEdit_onSaleHouse = nullptr;
    QPushButton *submitButton = nullptr;
};

// "常见问题": an empty list and an inert "添加问答" button.
class NewHouseProductQuestionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NewHouseProductQuestionWidget(QWidget *parent = nullptr);
};
