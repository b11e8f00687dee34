#pragma once

#include "widgets/listing/HouseBookFollowData_Model.h"

#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class HouseBookDetailRecordingItemView;
class QPushButton;
class QTextEdit;
class QLabel;
class ScrollListWidget;
class TagButton;

namespace Ui {
class HouseBookDetailFollowHistoryWidget;
}

// The follow-up page of a record (listing, customer, contract, outside
// listing): the paged entries of app/followposts (20 a page; call
// recordings as recording rows, the rest as follow-up entries), the server's
// follow-up tags as chips, and an input that posts a follow-up with the
// chosen tags. Types 1 and 2 (the house book's listings) also refresh the
// local listing store after an addition.
class HouseBookDetailFollowHistoryWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HouseBookDetailFollowHistoryWidget(QWidget *parent = nullptr);
    ~HouseBookDetailFollowHistoryWidget() override;

    void setHouseData(RecordId id, int followType, int tagType);
    void enableOwnDelete();
    // Lists the follow-ups only: no input, no tag row, nothing posted (the
    // records of other agencies' listings are read, never written here).
    void setReadOnly(bool readOnly = true);
    bool isReadOnly() const { return readOnly; }

    int currentPage() const { return pages.shown(); }
    int followType() const { return type; }
    const QList<HouseBookFollowData_Model::ItemData> &entries() const { return followList; }
    const QList<TagButton *> &chips() const { return tagButtons; }
    QTextEdit *inputEdit() const { return followTextEdit; }

public slots:
    void download_tagList();
    void deal_tagData(QJsonValue resultValue);
    void followTagShow();
    void deal_addTag();
    void download_followData();
    void deal_followData(QJsonValue resultValue);
    void loadFollowList();
    void addFollow();
    void addfollowSuccess();
    void deleteFollow(RecordId id);
    void hideRecord(RecordId id, int state);
    void lastPage();
    void nextPage();

signals:
    void followSuccess();

protected:
    // Posts a follow-up; the pop-up of the subsystem's list uses it too.
    void postFollow(const QString &content, const QStringList &tags, QWidget *overlayHost);
    QStringList chosenTags() const;

    QWidget *widget_13 = nullptr;         // the input area
    QWidget *widget_15 = nullptr;         // the tag row
    QStringList tagList;

private:
    void loadPage(int page);

    void rememberPlaying(HouseBookDetailRecordingItemView *row);

    Ui::HouseBookDetailFollowHistoryWidget *ui = nullptr;
    PageTurn pages;
    RecordId recordId;
    // The record (and its follow-up type) whose entries are on show; 0 before any.
    RecordId shownRecordId;
    int shownType = 0;
    int type = 0;
    int tagType = 0;
    bool ownDelete = false;
    bool readOnly = false;
    bool posting = false;
    QList<TagButton *> tagButtons;
    QList<HouseBookFollowData_Model::ItemData> followList;
    QPointer<HouseBookDetailRecordingItemView> playingRow;

    ScrollListWidget *customListWidget = nullptr;
    QWidget *followTagWidget = nullptr;
    QPushButton *followAddButton = nullptr;
    QTextEdit *followTextEdit = nullptr;
    QPushButton *followButton = nullptr;
    QPushButton *pushButton_lastPage = nullptr;
    QPushButton *pushButton_nextPage = nullptr;
};

// The follow-up list of a listing, customer or contract as the follow-up
// records show it: the same list, with its input behind an "添加跟进"
// button that opens a pop-up (content and the tag chips).
class CustomerFollowHistoryWidget : public HouseBookDetailFollowHistoryWidget
{
    Q_OBJECT
public:
    explicit CustomerFollowHistoryWidget(QWidget *parent = nullptr);

    // Page 1 of the follow-ups of object id of kind type (1 sale listing,
    // 2 rent listing, 8 customer, ...); flag is kept for the hosts.
    void setTarget(RecordId id, int type, int flag);
    void setAddButtonShown(bool shown);
    int flag() const { return targetFlag; }
    QPushButton *addButton() const { return addFollowButton; }

public slots:
    void openAddPopup();

private:
    int targetFlag = 0;
    QPushButton *addFollowButton = nullptr;
};
