#pragma once

#include "core/RecordId.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QPoint>
#include <QString>
#include <QWidget>

class LoginInput;
class LoginLanding;

namespace Ui {
class Login;
}

// The first page of the start window: the company's branding above, the
// phone/password page and the loading page below, the sign-in button and a
// red tip line. It runs the sign-in, loads the user's initial data and opens
// the main window; then it emits closeLogin() and the start window closes.
//
//   auto *login = new Login(this, mode);   // mode 0 at program start, 1 again
//   connect(login, &Login::closeLogin, this, &QWidget::close);
class Login : public QWidget
{
    Q_OBJECT

public:
    // mode 0: program start (the input page may sign in by itself);
    // mode 1: logging in again (it never does).
    explicit Login(QWidget *parent = nullptr, int mode = 0);
    ~Login() override;

    LoginInput *loginInput() const { return m_loginInput; }
    LoginLanding *loginLanding() const { return m_loginLanding; }
    // The phone field's text (the recovery page is prefilled with it).
    QString phone() const;
    // Hides the remembered-numbers drop-down; the start window calls it on
    // every mouse press on its own surface, together with showTip("").
    void hideAccountList();
    // The red tip line's text ("" while hidden).
    QString tipText() const;
    bool isCancelled() const { return cancelled; }

    // The local database file of a company (the file the company database
    // uses when that company is the signed-in user's).
    static QString companyDatabasePath(RecordId company);

signals:
    void rotateWindow(int type);   // 0 password recovery, 1 registration
    void minWindow();
    void closeLogin();             // the main window is shown
    void moveTo(QPoint point);
    void landUp(bool isLandon);

public slots:
    void on_tb_close_released();
    void on_tb_min_released();
    // Starts a sign-in ("登  陆") or cancels the running one ("取  消").
    void loginButtonClick();
    // "" hides the tip line.
    void showTip(QString msg);
    // Ends an attempt: the message in the tip line, back to the input page.
    void httpOver(QString msg);
    void deal_UserInitMessage(QJsonValue result_value);
    void downloadActivetyPhoto();
    void deleteSomeDeprecatedTable();
    // Deletes the local database file of a company the user left.
    void deleteBeforeCompanyDB(RecordId company);

private:
    void signInSucceeded();
    void checkCompanyDatabase(RecordId company, RecordId previousCompany);
    void storeBranding(const QJsonObject &enterprise);
    void downloadsFinished();
    // The downloads after sign-in, with the first synchronisation.
    void startDownloads();
    void showBrandingPicture();
    void showPage(int page);
    void slideToWantedPage();
    // Once the input page is back after a failed attempt, the password has
    // the keyboard again.
    void offerPasswordOnInputPage();

    Ui::Login *ui;
    bool cancelled = false;
    LoginInput *m_loginInput = nullptr;
    LoginLanding *m_loginLanding = nullptr;
    // Counts sign-in attempts: replies of an attempt that a newer one
    // replaced are dropped, so a cancelled attempt never loads the data of
    // the next one or opens a second main window.
    int m_attempt = 0;
    int m_wantedPage = 0;
    bool m_passwordAgain = false;
    bool m_mainWindowOpened = false;
};
