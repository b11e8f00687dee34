#pragma once

#include "core/RecordId.h"
#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class ChooseDealToCommunityWidget;
}
class QLineEdit;
class QToolButton;
class ScrollListWidget;

// Moves the listings of an estate that is being deleted to another estate
// of the company: search the local table, pick the estate that takes them
// over (the one being deleted is never offered), confirm when both hold the
// same listings, then the server merges and the old estate leaves the local
// table at once; its listings follow with the next synchronisation.
class ChooseDealToCommunityWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChooseDealToCommunityWidget(QWidget *parent = nullptr);
    ~ChooseDealToCommunityWidget() override;

    void setBeforeId(RecordId id);
    RecordId beforeId() const { return m_beforeId; }
    RecordId afterId() const { return m_afterId; }
    QList<QVariantMap> results() const { return m_results; }
    QLineEdit *lineEdit() const { return m_edit; }
    ScrollListWidget *resultList() const { return m_list; }

signals:
    void deleteAndDealSuccess();

public slots:
    void searchCommunity();
    void showList();
    void clickItem(QVariantMap map);
    void checkRepeatResult(QJsonValue value);
    void deleteCommunity(RecordId before, RecordId after);

private:
    std::unique_ptr<Ui::ChooseDealToCommunityWidget> ui;
    RecordId m_beforeId;
    RecordId m_afterId;
    QList<QVariantMap> m_results;
    QList<QVariantMap> m_shown;   // the rows as listed, the estate being deleted left out
    QLineEdit *m_edit;
    QToolButton *m_button;
    ScrollListWidget *m_list;
    bool m_busy = false;
};
