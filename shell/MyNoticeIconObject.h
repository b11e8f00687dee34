#pragma once

#include <QIcon>
#include <QJsonValue>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSystemTrayIcon>
#include <QVariantMap>

#include "core/RecordId.h"

#include <functional>

enum class NoticeDetail;
class NoticeMessageTipWidget;
class NoticeBannerWidget;
class MainWindow;
class QTimer;
class QWidget;

// The program's icon in the notification area for as long as a main window
// exists. It asks the server for the pending prompts every 20 seconds, flashes
// while any is pending, announces a growing list with a balloon (or, where the
// desktop has no tray, a small notice window at the bottom right) and the
// notice sound, and opens the message centre pop-up while the mouse rests on
// it. A prompt clicked there opens what it points at.
//
// Only a handled reply starts the next poll. Polling therefore stops for good
// at a tick while nobody is signed in or the start window is current, and
// after any poll that fails (the request layer has shown why); a new main
// window builds a new tray object that polls again.
class MyNoticeIconObject : public QSystemTrayIcon
{
    Q_OBJECT

public:
    explicit MyNoticeIconObject(QObject *parent = nullptr);
    ~MyNoticeIconObject() override;

    static constexpr int pollIntervalMs = 20000;
    static constexpr int flashIntervalMs = 500;
    static constexpr int balloonDurationMs = 10000;

    // Where a clicked prompt leads, by its "type" and "targetitem".
    struct PromptTarget
    {
        enum Action {
            Nothing,
            AppPage,            // app, index, secondIndex
            AppPageAndMessage,  // the page, then the message detail (detailKind, id)
            CustomerDetail,     // id, customerKind, tab
            HouseDetail,        // id
            ContractDetail,     // targetType, id
            BaoBeiDetail        // id
        };
        Action action = Nothing;
        int app = 0;
        int index = 0;
        int secondIndex = 0;
        int detailKind = 0;
        RecordId id;   // the record the prompt names; none when it names no whole id
        int targetType = 0;
        int customerKind = 0;
        int tab = 0;
    };
    static PromptTarget promptTarget(const QVariantMap &prompt);

    QList<QVariantMap> prompts() const { return m_prompts; }
    int flashPhase() const { return m_flashPhase; }
    bool isFlashing() const;
    bool isPolling() const;
    QTimer *pollTimer() const { return m_pollTimer; }
    NoticeMessageTipWidget *messageTip() const;
    // The notice window shown where the desktop has no tray (null when none).
    NoticeBannerWidget *banner() const;

    // Tests: shorter intervals and a pointer and icon rectangle of their own.
    void setPollInterval(int ms);
    void setFlashInterval(int ms);
    // How long the new-prompt notice shows (the balloon's, or the notice
    // window's where there is no tray).
    void setBalloonDuration(int ms);
    void setPointerSources(std::function<QPoint()> cursor, std::function<QRect()> iconRect);

    // The icon's rectangle on screen: the tray's own, else the notice window's
    // while it is shown, else a null rectangle.
    QRect iconRect() const;

signals:
    // A prompt was clicked in the message pop-up.
    void clickItem();

public slots:
    void startFlashing();
    void stopFlashing();
    void deal_download();
    void deal_dowoloadData(QJsonValue value);
    void changeTrayIcon();
    void deal_messagePageGoto(QVariantMap map);
    // kind: 1 company notice, 2 message.
    void showMessageDetail(int kind, RecordId id);
    void showCustomerDetail(RecordId id, int type, int index);
    void openHouseDetail(RecordId id);
    void openContractDetail(int type, RecordId id);
    void openBaoBeiDetail(RecordId id);

private:
    void downloadPrompts();
    bool isMouseOver() const;
    void showMessageTip(bool takeKeyboard = false);
    void closeMessageTip();
    void dealPromptClick(const QVariantMap &map);
    void announce();
    void showSteady();
    // The registered content of detail in a shaded pop-up (NoticeDetails);
    // a prompt that names no record opens nothing and says so.
    void openDetail(NoticeDetail detail, RecordId id, int type, int index);
    // The main window whose pages and pop-ups prompts open: the tray's own.
    MainWindow *hostWindow() const;

    int m_flashPhase = 0;
    int m_pollInterval = pollIntervalMs;
    int m_flashInterval = flashIntervalMs;
    int m_balloonDuration = balloonDurationMs;
    QTimer *m_flashTimer = nullptr;
    QTimer *m_pollTimer = nullptr;
    QList<QVariantMap> m_prompts;
    QPointer<NoticeMessageTipWidget> m_messageTip;
    // The list was opened by a click or a key: it follows the keys, and stays
    // until the user closes it; once closed, resting on the icon opens it
    // again only after the pointer has left it.
    bool m_tipByUser = false;
    bool m_waitForPointerToLeave = false;
    QPointer<NoticeBannerWidget> m_banner;
    std::function<QPoint()> m_cursor;
    std::function<QRect()> m_iconRect;
};
