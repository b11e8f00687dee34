#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class DayWorkDetailWidget;
}

class QCheckBox;
class RowPressHold;
class QLabel;
class QPushButton;
class QTextEdit;
class DayWorkFollowItemView;

// One daily report: its author and time, its content in the view of its
// kind, its likers and its comments. The reader likes it or takes the like
// back (one toggle at a time; a failed one puts the box back), comments on
// it, and deletes it when it is his own or he is a manager.
class DayWorkDetailWidget : public QWidget
{
    Q_OBJECT

public:
    DayWorkDetailWidget(RecordId id, QWidget *parent = nullptr);
    ~DayWorkDetailWidget() override;

    QVariantMap detail() const { return m_detail; }
    QCheckBox *likeBox() const;
    QLabel *likeCount() const;
    QPushButton *deleteButton() const;
    QPushButton *sendButton() const;
    QTextEdit *commentEdit() const;
    QWidget *contentView() const { return m_content; }
    QList<DayWorkFollowItemView *> commentRows() const;
    int likerPhotos() const { return likerPhotoLabels.size(); }
    bool likePending() const { return m_liking; }

    // Liker photos the bar shows at most (ten a row).
    static constexpr int kMaxLikerPhotos = 100;

signals:
    void refreshList();
    void deleteDayWorkSuccess();
    // The detail, the comments or the likers were shown.
    void detailShown();
    void commentsShown();
    void likersShown();

public slots:
    void downloadData();
    void dealDetailData(const QJsonValue &value);
    void addFollow();
    void addFollowSuccess();
    void downloadFollowData();
    void dealFollowData(const QJsonValue &value);
    void showFollowList();
    void downloadZanList();
    void dealZanData(const QJsonValue &value);
    void showZanList();
    void checkClick();
    void deleteDayWork();
    void deal_deleteDayWork();

private:
    void showLikeText();

    std::unique_ptr<Ui::DayWorkDetailWidget> ui;
    RecordId reportId;
    QVariantMap m_detail;
    QList<QVariantMap> comments;
    QList<QVariantMap> likers;
    QList<QWidget *> likerPhotoLabels;
    QPointer<QWidget> m_content;
    bool m_liking = false;
    // From a like's toggle until the likers it reloads are shown.
    RowPressHold *m_likeHold = nullptr;
    bool m_commenting = false;
    bool m_deleting = false;
};
