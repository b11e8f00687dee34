#pragma once

#include <QJsonValue>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class LoadGate;
class LatestRequest;
class QProgressIndicator;
class SortWidget;

namespace Ui {
class MircroWebSiteSetWidget;
}

// The site settings of the micro website: the review switch of pushed
// houses, the icon layout, the home icons, search and guess-you-like
// categories (ticked and dragged into order) and the sub-categories of the
// five house-type icons. "应用" sends them all; a reload before that drops
// what was changed.
class MircroWebSiteSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MircroWebSiteSetWidget(QWidget *parent = nullptr);
    ~MircroWebSiteSetWidget() override;

    QVariantMap settings() const { return settingsMap; }
    SortWidget *appGrid() const;
    SortWidget *searchGrid() const;
    SortWidget *likeGrid() const;
    // The settings map's key of a house-type icon (16 to 20), else empty.
    static QString subCategoryKey(int kind);

signals:
    void closeWidget();

public slots:
    void refresh();
    void downloadData();
    void deal_data(QJsonValue value);
    void itemBtnClick(int kind);
    void sureButtonClick();

private:
    std::unique_ptr<Ui::MircroWebSiteSetWidget> ui;
    QVariantMap settingsMap;
    LatestRequest *request = nullptr;
    LoadGate *gate = nullptr;
    QPointer<QProgressIndicator> busy;
    bool saving = false;
};
