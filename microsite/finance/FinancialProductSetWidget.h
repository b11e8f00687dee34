#pragma once

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class LoadGate;

namespace Ui {
class FinancialProductSetWidget;
}

// The company's lists of repayment ways and loan types, one chip each:
// entries are added through a small input and removed from their chips, and
// both lists are saved together.
class FinancialProductSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FinancialProductSetWidget(QWidget *parent = nullptr);
    ~FinancialProductSetWidget() override;

    QStringList ways() const;
    QStringList loanTypes() const;
    // Adds text to the ways (index 1) or the loan types (index 2); false,
    // with the warning, when it cannot be one entry.
    // field: the entry the text came from; it has the keyboard after a refusal.
    bool addEntry(int index, const QString &text, QWidget *field = nullptr);
    static QString getTagString(QList<QVariantMap> list);

public slots:
    void deal_addTag(int index);
    void downloadSet();
    void deal_setData(QJsonValue value);
    void submitData();

signals:
    void closeWidget();
    void setSuccess();

private:
    std::unique_ptr<Ui::FinancialProductSetWidget> ui;
    bool m_sending = false;
    LoadGate *gate = nullptr;
};
