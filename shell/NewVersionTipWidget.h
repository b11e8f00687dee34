#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

namespace Ui {
class NewVersionTipWidget;
}

// The new-version pop-up: release notes, links to the details page and to the
// vendor's web site, "升级" and "取消". A frameless top-level window that
// stays on top, opens centred on the main window and deletes itself when
// closed; callers make it without a parent and show() it. goToUpdata() may be
// called on one that is never shown.
class NewVersionTipWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewVersionTipWidget(QWidget *parent = nullptr);
    ~NewVersionTipWidget() override;

    // text: shown as rich text when it looks like HTML, else as plain text.
    // link: the details page, when not empty. After a failed update in this
    // run its reason comes first.
    void setVersionText(const QString &text, const QString &link);
    QString detailsLink() const { return m_detailsLink; }
    QString versionText() const { return m_text; }

    // Tests: called instead of closing every window and quitting once the
    // updater has started; an empty hook restores the real quit.
    static void setQuitHookForTests(std::function<void()> hook);

public slots:
    // Starts the updater (to download, install and start the new version)
    // and, once it has said that it runs, closes every window and quits.
    // When it cannot be started, or does not answer, the program stays open
    // and an alert says so.
    void goToUpdata();
    // "取消": closes, or after repeated postponed updates asks once more.
    void cancleUpdata();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Ui::NewVersionTipWidget *ui;
    bool m_pressed = false;
    int m_dragX = 0;
    int m_dragY = 0;
    QString m_detailsLink;
    QString m_text;
    bool m_starting = false;
    bool m_placed = false;
};
