#pragma once

#include "BaoBeiModels.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class BaoBeiDetailWidget;
}
class CustomerFollowHistoryWidget;
class LatestRequest;
class QProgressIndicator;

// One customer report of a list of ids, stepped through with "上一条" and
// "下一条": its fields, its project, its follow-ups, and edit, grade and
// delete. Emits refreshList() after an edit or a grading and
// deleteSuccess() after a deletion.
class BaoBeiDetailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaoBeiDetailWidget(QWidget *parent = nullptr);
    ~BaoBeiDetailWidget() override;

    void loadBaoBeiIds(int position, const RecordIds &ids);
    RecordId currentId() const { return m_id; }
    int position() const { return m_position; }
    const BaoBeiDetailMessage_Model::DetailData &shown() const { return m_data; }

signals:
    void deleteSuccess();
    void refreshList();

public slots:
    void lastPage();
    void nextPage();
    void downloadDataList();
    void dealDetailMessage(QJsonValue value);
    void showContent();
    void showContentTxt(const QString &title, const QString &txt);
    void watchNewHouseProductDetail();
    void watchSuggestion();
    void deleteBaoBei();
    void baoBeiEdit();
    void modifyStatus();
    void setCurrentPage(int chooseIndex);

private:
    void removeReport();

    std::unique_ptr<Ui::BaoBeiDetailWidget> ui;
    RecordId m_id;
    int m_position = 0;
    RecordIds m_ids;
    BaoBeiDetailMessage_Model::DetailData m_data;
    CustomerFollowHistoryWidget *m_follow = nullptr;
    LatestRequest *m_request = nullptr;
    QPointer<QProgressIndicator> m_busy;
};
