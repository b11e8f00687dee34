#pragma once

#include "core/RecordId.h"
#include <QJsonValue>
#include <QList>
#include <QMenu>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QLabel;

namespace Ui {
class CommunityHuTypePhotoItemViewWidget;
class CommunityHuTypePhotoListWidget;
}

// One floor plan of the library: picture, title overlay, rooms, average
// price and area. A left click opens it, a right click offers "修改" and "删除".
class CommunityHuTypePhotoItemViewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CommunityHuTypePhotoItemViewWidget(QWidget *parent = nullptr);
    ~CommunityHuTypePhotoItemViewWidget() override;

    void setData(const QVariantMap &record);
    QVariantMap record() const { return data; }
    QMenu *operationMenu() const { return menu; }

signals:
    void clickItem(QVariantMap map);
    void editItem(QVariantMap map);
    void deleteItem(QVariantMap map);

public slots:
    void showMenu();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::CommunityHuTypePhotoItemViewWidget> ui;
    QLabel *titleOverlay = nullptr;
    QMenu *menu = nullptr;
    QVariantMap data;
};

// The floor plans of one estate, three to a row; edit and delete for
// managers and holders of right item 19. Deleting asks first.
class CommunityHuTypePhotoListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CommunityHuTypePhotoListWidget(QWidget *parent = nullptr);
    ~CommunityHuTypePhotoListWidget() override;

    // Loads the floor plans of estate id; no id is ignored.
    void setTypeAndLoad(RecordId id);
    QStringList hdPhotoList() const;
    QList<QVariantMap> records() const { return recordList; }
    QList<CommunityHuTypePhotoItemViewWidget *> tiles() const { return tileList; }
    // The line that says how many plans were left out; null when none were.
    QLabel *leftOutNotice() const { return leftOut; }
    // Most plans laid out as tiles.
    static constexpr int kMaxPlansShown = 300;
    RecordId estateId() const { return estate; }

signals:
    void backCount(int count);

public slots:
    void downloadList();
    void dealDataList(QJsonValue result_value);
    void showPhotoList();
    void clickItem(QVariantMap map);
    void editItem(QVariantMap map);
    void deletePhoto(QVariantMap map);

private:
    bool mayChange(const QString &refusal);
    void sendDelete(RecordId id);

    std::unique_ptr<Ui::CommunityHuTypePhotoListWidget> ui;
    RecordId estate;
    QList<QVariantMap> recordList;
    QList<CommunityHuTypePhotoItemViewWidget *> tileList;
    QLabel *leftOut = nullptr;
};
