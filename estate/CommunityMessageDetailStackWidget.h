#pragma once

#include "core/RecordId.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "estate/CommunityHuTypePhotoListWidget.h"

namespace Ui {
class CommunityMessageDetailStackWidget;
class CommunityPhotoStackWidget;
}

// The album of the estate detail window: its one album type, the floor
// plans, with "上传" (a new plan, for managers and holders of right item 19)
// and "下载" (the plans' pictures into a folder the user chooses).
class CommunityPhotoStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CommunityPhotoStackWidget(QWidget *parent = nullptr);
    ~CommunityPhotoStackWidget() override;

    void setCommunityId(RecordId id);
    CommunityHuTypePhotoListWidget *floorPlans() const { return floorPlanList; }
    // Saves the addresses into folder under safe names that overwrite
    // nothing; reports how many arrived once all have ended.
    void downloadInto(const QString &folder, const QStringList &addresses);

signals:
    // After downloadInto: arrived of total pictures were saved.
    void downloadsEnded(int arrived, int total);

public slots:
    void childWidgetSwitch();
    void setCurrentPage(int chooseIndex);
    void upPhoto();
    void addHuTypePhoto();
    void downloadPicToLocal();

private:
    std::unique_ptr<Ui::CommunityPhotoStackWidget> ui;
    int currentPage = 1;
    RecordId estateId;
    QPointer<CommunityHuTypePhotoListWidget> floorPlanList;
};

// The estate detail window: "小区详情" (the estate's archive page) and
// "小区相册" (the album), each made the first time it is shown.
class CommunityMessageDetailStackWidget : public QWidget
{
    Q_OBJECT

public:
    CommunityMessageDetailStackWidget(RecordId estateId, QWidget *parent = nullptr);
    ~CommunityMessageDetailStackWidget() override;

    QWidget *archivePageWidget() const { return archivePage; }
    CommunityPhotoStackWidget *photoPageWidget() const { return photoPage; }
    QWidget *currentPageWidget() const;

signals:
    void closeWidget();
    void deleteSuccess();

public slots:
    void childWidgetSwitch();
    void setCurrentPage(int chooseIndex);

private:
    std::unique_ptr<Ui::CommunityMessageDetailStackWidget> ui;
    RecordId estateId;
    QPointer<QWidget> archivePage;
    QPointer<CommunityPhotoStackWidget> photoPage;
};
