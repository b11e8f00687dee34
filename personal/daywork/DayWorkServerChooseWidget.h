#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class DayWorkHouseChooseItemView;
class LatestRequest;
class QLineEdit;

namespace Ui {
class DayWorkChooseListForm;
}

// A tab of the daily report's customer or contract chooser: a search field
// over the server's records of one kind, searched while the user types (only
// the newest search's answer is shown), each row with a tick box. The chosen
// entries (the record plus its "post_title") outlive every search and are
// reported whole after every change.
class DayWorkServerChooseWidget : public QWidget
{
    Q_OBJECT

public:
    ~DayWorkServerChooseWidget() override;
    void setChooseList(const QList<QVariantMap> &list);
    QList<QVariantMap> chosenList() const { return chooseList; }
    QList<QVariantMap> shownRecords() const { return records; }
    QLineEdit *searchLine() const;
    QList<DayWorkHouseChooseItemView *> rows() const;
    bool isLoading() const;

    // The rows a search shows; more are cut and the page says how many.
    static constexpr int kMaxRows = 1000;

signals:
    void chooseValueChange(QList<QVariantMap> list);
    void rowsShown();

public slots:
    void download(const QString &text);
    void dealList(const QJsonValue &value);
    void showList();
    int judgeHouseIsChoose(RecordId id);

protected:
    DayWorkServerChooseWidget(int kind, const QString &placeholder, int searchHeight, const QSize &size,
                              QWidget *parent);

    int kind() const { return m_kind; }
    // What one search sends.
    virtual QString url() const = 0;
    virtual QByteArray body(const QString &text) const = 0;
    // A record's row: its title as rich text (outside texts escaped), its
    // info line, and the entry a tick adds.
    virtual QString titleOf(const QVariantMap &record) const = 0;
    virtual QString infoOf(const QVariantMap &record) const = 0;
    virtual QVariantMap entryOf(const QVariantMap &record) const = 0;

private:
    std::unique_ptr<Ui::DayWorkChooseListForm> ui;
    int m_kind = 0;
    QList<QVariantMap> records;
    QList<QVariantMap> chooseList;
    LatestRequest *request = nullptr;
};

// Buying (3) or renting (4) private customers of app/clientposts; an entry's
// "post_title" is the compact JSON of its name, phone, owner's phone and store.
class DayWorkCustomerChooseWidget : public DayWorkServerChooseWidget
{
    Q_OBJECT

public:
    DayWorkCustomerChooseWidget(int type, QWidget *parent = nullptr);
    static QString postTitle(const QVariantMap &customer);

protected:
    QString url() const override;
    QByteArray body(const QString &text) const override;
    QString titleOf(const QVariantMap &record) const override;
    QString infoOf(const QVariantMap &record) const override;
    QVariantMap entryOf(const QVariantMap &record) const override;
};

// Sale (0) or rent (1) contracts; an entry's "post_title" is the address.
class DayWorkContractChooseWidget : public DayWorkServerChooseWidget
{
    Q_OBJECT

public:
    DayWorkContractChooseWidget(int type, QWidget *parent = nullptr);
    // "签约人：store-signer" of a contract row.
    static QString signerLine(const QVariantMap &contract);

protected:
    QString url() const override;
    QByteArray body(const QString &text) const override;
    QString titleOf(const QVariantMap &record) const override;
    QString infoOf(const QVariantMap &record) const override;
    QVariantMap entryOf(const QVariantMap &record) const override;
};
