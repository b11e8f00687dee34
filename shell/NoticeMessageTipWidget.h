#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVariantMap>
#include <QWidget>

class NoticeTipListItemView;

namespace Ui {
class NoticeMessageTipWidget;
}

// The message centre pop-up beside the tray icon: one row per pending prompt
// and "忽略全部". A clicked row is marked read on the server and handed back
// through clickItem(); the last row, or "忽略全部", also asks the tray to stop
// flashing. A frameless tool window that stays on top and deletes itself when
// closed; the tray object makes it without a parent. Opened by the user it
// takes the keyboard, no row marked: Down and Up mark a row's 查看, Return or
// Space opens it, Escape closes the pop-up.
class NoticeMessageTipWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NoticeMessageTipWidget(QWidget *parent = nullptr);
    ~NoticeMessageTipWidget() override;

    static constexpr int rowHeight = 40;
    static constexpr int frameHeight = 65;   // header and footer

    // Rebuilds the rows, then sizes and places the pop-up.
    void setMessageList(const QList<QVariantMap> &list);
    // Tells the server that prompt has been read (sent and forgotten).
    void markRead(const QVariantMap &prompt);

    QList<NoticeTipListItemView *> rows() const { return m_rows; }
    QRect iconRect() const { return m_iconRect; }

    // Top-left corner of a pop-up of size popup beside the icon rectangle:
    // centred on it, kept left of availableWidth, above the icon when the
    // icon sits low on the screen and below it otherwise.
    static QPoint placement(const QRect &icon, const QSize &popup, int availableWidth);

signals:
    void stopTimer();
    void clickItem(QVariantMap map);

public slots:
    void updatePoint(QRect i_rect);
    void allRead();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rowClicked(const QVariantMap &prompt);
    // The row whose 查看 has the keyboard, or -1.
    int keyboardRow() const;

    Ui::NoticeMessageTipWidget *ui;
    QRect m_iconRect;
    QList<NoticeTipListItemView *> m_rows;
    QList<QVariantMap> m_prompts;
};
