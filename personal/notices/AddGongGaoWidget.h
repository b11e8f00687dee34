#pragma once

#include "core/RecordId.h"
#include "widgets/popups/FieldRefusal.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class PhotoCompressionPool;
class SavedPeople;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressIndicator;
class QPushButton;
class QStackedWidget;
class QTextEdit;

#include "widgets/popups/FieldRefusal.h"

namespace Ui {
class AddGongGaoWidget;
}

// Publishes a company notice, or modifies one (setEditData): title, optional
// author, content, the staff it goes to and up to 30 pictures. Chosen
// pictures are compressed on a small worker pool (stopped when the form
// goes) into the cache folder; at "发布" the local ones are uploaded and the
// notice is posted with the addresses in picture order. When any upload
// fails nothing is posted: the form names the pictures that failed, keeps
// the addresses of those that arrived and sends only the rest next time.
class AddGongGaoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddGongGaoWidget(QWidget *parent = nullptr);
    ~AddGongGaoWidget() override;

    void setEditData(const QVariantMap &record);
    // The files the file dialog would hand over.
    void addPictureFiles(const QStringList &files);

    QList<QVariantMap> recipients() const { return m_recipients; }
    QStringList pictures() const { return m_pictures; }
    int pendingCompressions() const { return m_pending; }
    RecordId noticeId() const { return m_noticeId; }

signals:
    void publishSuccess();

public slots:
    void downloadStaffList();
    int staffScope() const;
    void dealAllStaffListData(const QJsonValue &value);
    void chooseSendPeople();
    void updateChoosePeopel();
    void loadPic();
    void deletePhotoAgainLayout(QWidget *w);
    void choosePic();
    void compressionResult(const QString &path, int place);
    void readySubmitData();
    void submitData();
    void submitSuccess();

private:
    // What 发布 refuses first, with the field to mend; none when it may go.
    FieldRefusal refusal() const;
    void stopSubmissionOverlay();

    std::unique_ptr<Ui::AddGongGaoWidget> ui;
    // The form's fields the code works with, taken from ui.
    QLineEdit *lineEdit_title = nullptr;
    QLineEdit *lineEdit_author = nullptr;
    QPushButton *pushButton_sendPeople = nullptr;
    QTextEdit *textEdit = nullptr;
    QPushButton *submitButton = nullptr;
    QWidget *rightWidget = nullptr;
    QLabel *label_photoTitle = nullptr;
    QStackedWidget *stackedWidget_pic = nullptr;
    QGridLayout *gridLayout_pic = nullptr;

    PhotoCompressionPool *m_pool = nullptr;
    QList<QVariantMap> m_recipients;
    QList<QPointer<QWidget>> m_thumbnails;
    QStringList m_pictures;
    QStringList m_batch;   // the pictures being shrunk, in the order chosen
    QPointer<QProgressIndicator> m_compressionOverlay;
    QPointer<QProgressIndicator> m_submissionOverlay;
    QString m_title, m_author, m_content, m_viewer, m_picture;
    int m_pending = 0;
    RecordId m_noticeId;
    bool m_staffAsked = false;
    QStringList m_viewerIds;
    SavedPeople *m_saved = nullptr;
    bool m_submitting = false;
};
