#pragma once

#include <QJsonValue>
#include <QPoint>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <functional>

class Login;
class PasswordBack;
class Register;
class QTimer;

// The start window: a frameless window shown before the main window exists.
// It stacks the login window and the two side pages of the same size and
// turns between them with a card flip about the vertical axis. 3000 ms after
// it opens it checks the program version and, in the early-access edition,
// sends the crash reports left behind by earlier runs.
//
// The pages talk to it only through their signals:
//   Login::rotateWindow(int type)  0 recovery page (its phone field preset
//                                  from the login page), 1 registration page
//   Login::closeLogin()            the window closes and deletes itself
//   <page>::minWindow()            the whole window is minimised
//   PasswordBack/Register::display(QPoint)  back to the login page
//
// Made without a parent by showStartWindow() (shell/StartWindow.h): the
// program registers openEnter() as the start-window factory (registerApps).
class Enter : public QStackedWidget
{
    Q_OBJECT

public:
    // Fixed page indices of the stack.
    enum Page { LoginPage = 0, PasswordBackPage = 1, RegisterPage = 2 };

    explicit Enter(QWidget *parent = nullptr);
    ~Enter() override;

    // startMode: 0 at program start (the login page may sign in by itself),
    // 1 when logging in again. Builds the pages; call once, before show().
    void initLogin(int startMode);

    Login *loginWidget() const { return loginPage; }
    PasswordBack *passwordBackWidget() const { return passwordBackPage; }
    Register *registerWidget() const { return registerPage; }
    int mode() const { return startMode; }
    bool isAnimating() const { return animating; }
    int targetPage() const { return targetIndex; }
    // The start timer that runs the version check and the dump upload.
    QTimer *versionCheckTimer() const { return checkTimer; }

    // The version check: posts the running version and the last sign-in's
    // phone, city and company to the check path.
    void downloadVersion();
    // The server's reply to the check: records that the server answered and
    // acts on the update decision (nothing, forced upgrade, background
    // download, install prompt or the new-version pop-up). Uses nothing of
    // the window, so a reply that arrives after it closed still counts.
    static void dealVersion(const QJsonValue &data);
    // The updater's argument for a background download: {"location":"start"}.
    static QString updaterStartArgument();

    // Sends every "*.dmp" crash report of the data folder to the dump path
    // and deletes each one the server accepted. Does nothing unless the
    // early-access edition is on, or when no dump token is configured.
    static void uploadDumpFiles();
    // The crash reports waiting in the data folder, by name, case ignored.
    static QStringList dumpFiles();
    // "v1/Update" and the deployment's token under the server root; empty
    // when the setting dumpTokenKey holds no 32-digit lowercase hex token.
    static QString dumpUploadUrl();
    static const QString dumpTokenKey;   // "dump_upload_token"

    // Whether this build is the early-access edition; tests may force it.
    static bool earlyAccessEdition();
    // "%1PC%2版 v%3": the company, the edition word ("尝鲜" for early
    // access), the version; the login and main windows show it alike.
    static QString versionTitle(const QString &companyName);
    static void setEarlyAccessEditionForTests(bool on);
    static void resetEarlyAccessEditionForTests();
    // Tests: called instead of closing every window and quitting when the
    // install prompt is acknowledged; an empty hook restores the real quit.
    static void setQuitHookForTests(std::function<void()> hook);

    // The painter transform of a flip at angle for a window of width.
    static QTransform flipTransform(int angle, int windowWidth);
    // The page drawn at angle of the running flip.
    QWidget *flipPage(int angle) const;

    // Milliseconds between opening and the version check.
    static constexpr int startCheckDelay = 3000;
    // Duration of one card flip.
    static constexpr int flipDuration = 500;

public slots:
    // Turns to targetIndex (set by the caller). A flip already running ends
    // on the newly set target instead of starting a second one.
    void rotateToPage();
    void finishRotation();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildPages();
    void turnTo(int index);

    bool dragging = false;
    QPoint dragOffset;
    int rotation = 0;
    bool animating = false;
    int targetIndex = 0;
    Login *loginPage = nullptr;
    Register *registerPage = nullptr;
    PasswordBack *passwordBackPage = nullptr;
    int startMode = 0;
    QTimer *checkTimer = nullptr;
};

// Makes, initialises and shows a start window in mode; the start-window
// factory of showStartWindow().
void openEnter(int mode);
