#pragma once

#include "core/RecordId.h"
#include <QJsonValue>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class BaseCommunityMessageDetailWidget;
}
class LatestRequest;
class QLabel;

// The detail of one estate of the base catalogue: its facts, the company's
// listing counts under its id, its pictures (viewer, download into a chosen
// folder) and its map; imports it with one click or opens the archive form
// pre-filled with it.
class BaseCommunityMessageDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BaseCommunityMessageDetailWidget(QWidget *parent = nullptr);
    ~BaseCommunityMessageDetailWidget() override;

    void downloadCommunityDetail(RecordId id);
    static QString noneIfEmpty(const QString &text);
    void showCommunityMessage();
    void showCommunityPhotos();
    void loadMap();
    QVariantMap record() const { return m_record; }
    QString buildingTree() const { return m_tree; }
    QStringList pictureList() const;

signals:
    void lastHouse();
    void nextHouse();
    void importSuccess();
    // After the picture download: how many files arrived of how many.
    void picturesSaved(int saved, int total);

public slots:
    void createEditWidget();
    void deal_DownloadPic();
    void deal_ComnunityDetail(QJsonValue resultValue);
    void showBigMap();
    void clickCommunityPhoto(int index);
    void quickAddButtonClick();
    void importCommunity(RecordId id);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void handOverTree();

    QVariantMap m_record;
    // The detail asked for last: 上一条 and 下一条 ask again while an
    // earlier estate may still be on its way.
    LatestRequest *m_detailRequest = nullptr;
    bool m_mapPending = true;
    QString m_tree;
    std::unique_ptr<Ui::BaseCommunityMessageDetailWidget> ui;
    QList<QLabel *> m_facts;   // label_1 … label_12
};
