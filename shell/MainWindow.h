#pragma once

#include "apphost/AppHost.h"
#include "widgets/popups/WindowDrag.h"

#include <QJsonValue>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QWidget>

class QMenu;
class QTimer;

namespace Ui {
class MainWindow;
}

// The frameless top window a signed-in user works in: the header (logo,
// version, message/payment/management entries, head photo, window buttons),
// the workbench page host, the tray icon, the hot keys and the housekeeping.
// There is one at a time; it deletes itself when closed. Lock, log in again
// and quit are its operations.
//
// The slots of the version check (haveNewVersion, checkVersion), of the
// invitations (askInvitations, deal_InviteMessage) and of the personal-centre
// drop-down (personalCenterTipUI) are defined beside the classes they use:
// MainWindowVersion.cpp, MainWindowInvite.cpp and MainWindowPersonal.cpp.
//
// The recorded main window is the app pages' host (AppHost): opening another
// app, the version check, the header photo, the "more" menu and logging in
// again reach it through that interface.
class MainWindow : public QWidget, public AppHost
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The recorded main window; when none is alive, builds one without a
    // parent, records it and returns it (not shown). Null while the lock
    // screen or the start window is in charge: no main window exists then.
    static MainWindow *instance();
    // The recorded main window while it is alive, else null. Never builds one.
    static MainWindow *existing();
    // Records window as the process-wide main window and the app pages'
    // host (the login and the unlock do this after building one).
    static void setInstance(MainWindow *window);

    // The workbench page host of this window.
    QWidget *functionHome() const;
    // Opens an app page on the page host (the workbench's widgetDistribute).
    void openApp(int app, int index = 0, int secondIndex = 0) override;
    // Marks the header entry of the app being opened (18, 26, 19; others clear).
    void setHeaderIcons(int app);
    void refreshHeadPhoto() override;
    void openSystemSettings(int page);
    // Closes both databases and every window and opens the start window in
    // its log-in-again mode; also the handler of the server's re-login prompt.
    static void loginAgain();

    // The tray icon's context menu, parented to this window.
    QMenu *createTrayMenu();

    // The tray icon object (null where none was built).
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    // Idle refresh state, read by tests.
    QTimer *idleTimer() const { return m_idleTimer; }
    int idleCount() const { return m_idleCount; }
    // Names of the keys held since the last key release (hot keys).
    QStringList heldKeys() const { return keyList; }

    static constexpr qint64 imageCacheLimit = 314572800;   // 300 MiB
    static constexpr int idleIntervalMs = 300000;          // 5 minutes

public slots:
    void moreWidget_Distribute(QString choice) override;
    void show_max();
    void show_normal();
    void againLogin() override;
    void personalCenterTipUI();
    void functionUI();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void iconActivated();
    void MoreUI();
    void lock() override;
    void quitexe();
    void deal_InviteMessage(QJsonValue resultValue);
    void dealChoosePayWay();
    void dealCacheFile();
    void clearFolder(QString folderFullPath, int maxDay, bool deleteSmall);
    void clearFolder(QString folderFullPath, int maxDay);
    void haveNewVersion();
    void checkVersion() override;
    void createIcon();
    bool CreateLinkFile(const QString &exe_path, const QString &exe_dir, const QString &lnk_path,
                        const QString &lnk_icon);
    void start_tim();
    void stop_tim();
    void timeRun();
    void refreshLocalSql();
    void openCompanySettings();
    // Asks the server for pending company invitations and offers the first
    // (at the start, and when a member of no company reads his messages);
    // one offered already and still open is not offered twice.
    void askInvitations();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void cleanCaches();
    void buildTrayIcon();
    void wireHeader();
    void rebuildRequestHeaders();
    void showUserPhoto();

    Ui::MainWindow *ui;
    bool m_firstShow = true;
    QTimer *m_idleTimer = nullptr;
    int m_idleCount = 0;
    WindowDrag m_drag;
    QPointer<QWidget> m_pageHost;
    QStringList keyList;
    QPointer<QSystemTrayIcon> m_trayIcon;
    QPointer<QWidget> m_invitation;   // the invitation on offer
};

// The recorded main window, built when none is alive (MainWindow::instance).
MainWindow *mainWindow();
