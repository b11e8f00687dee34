#pragma once

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QProgressIndicator;

namespace Ui {
class PersonalMessageWidget;
}

// Page 1 of the system settings: the signed-in agent's own record (photo,
// name, account, house coins, company, store) and the size of the local
// data. The agent changes the name and the photo here, opens the password
// change, leaves the company or answers a company's invitation, and clears
// the local data; managers ask for the company settings instead of leaving.
// Everything shown comes from the local user record, which the page
// downloads again after a change.
class PersonalMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PersonalMessageWidget(QWidget *parent = nullptr);
    ~PersonalMessageWidget() override;

    // The sentence an agent copies to leave the company.
    static const QString leaveSentence;
    // The size text of total bytes: "0.00 B", "1.00 KB", "1024.00 KB", "1.00 MB", ...
    static QString cacheSizeText(quint64 total);
    // The three folders of local data the cache row measures and clears: the
    // user databases, the caches and the company databases. The settings
    // store beside them stays.
    static QStringList cacheFolders();
    // Compresses file into the cache folder and uploads it as the head photo
    // (what choosing a picture starts); a file that is no JPEG or PNG picture
    // is refused with a warning and nothing is sent.
    void uploadHeadPhoto(const QString &file);
    // The pending invitations of the last reply.
    QList<QVariantMap> pendingInvitations() const { return invitations; }

signals:
    void closeWidget();
    void modifyCompany();

public slots:
    void deal_modifyPassword();
    void deal_quitCompany();
    void compressionResult(QString address);
    void clearCache();
    void deal_InviteMessage(QJsonValue resultValue);
    void invite_click();

private:
    void showRecord();
    void nameButtonClicked();
    // Whether the name went out (or is on its way): false when refused.
    bool saveName();
    void chooseHeadPhoto();
    void showCacheSize();
    void downloadInviteMessage();
    void checkLeaveCopy(class AlertWidget *box);
    void removeLocalData();

    std::unique_ptr<Ui::PersonalMessageWidget> ui;
    QList<QVariantMap> invitations;
    QPointer<QProgressIndicator> uploadIndicator;
    QString storedName;
};
