#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class LatestRequest;
class NetRequestObjecet;
class QAbstractButton;
class QWidget;

// What a page that saves what it loaded knows of that load. Its save buttons
// stay disabled, and isOpen() stays false, until the stored data arrived in a
// shape the page can show whole: a page that never got it would save its
// empty or default form over what the company keeps. A failed load is told
// on the page, a wrong-shaped one with the page's warning. A later failed
// reload keeps the gate open: the page still shows what it loaded.
//
// The page's form waits with its saves: whatever was typed or ticked before
// the load came would be put over by it. The gate disables the page (or the
// form it is given) but for what must stay usable while the load is out: the
// buttons that cancel, close, go back or retry, tab bars and scroll bars,
// and what the page names with keepLive(). A failed load keeps the form held;
// the load that comes readable frees it.
//
//   gate = new LoadGate(this, {ui->pushButton_sure});
//   gate->watch(request);   // before the load is sent
//   void Page::dealData(QJsonValue value)
//   {
//       if (!gate->take(readable(value), QStringLiteral("…读取失败，请稍后重试！")))
//           return;
//       ...show it...
//   }
//   void Page::submit() { if (!gate->isOpen() || saving) return; ... }
class LoadGate : public QObject
{
    Q_OBJECT

public:
    // form: the part of page the load fills; the whole page when null.
    explicit LoadGate(QWidget *page, const QList<QAbstractButton *> &saves = {}, QWidget *form = nullptr);

    // Another button that saves what was loaded: disabled until it has.
    void addSave(QAbstractButton *button);
    // Another part of the page that the load fills, outside the form held:
    // disabled until it has.
    void addInput(QWidget *part);
    // A control of the form that stays usable while the load is out.
    void keepLive(QWidget *control);
    // For a page whose gated controls act at once rather than fill a form to
    // save (a tick that pushes, and asks for the load again while it has not
    // come): nothing of it is held but the saves.
    void leaveFormFree();
    // Tells on the page a failure of the load that its request does not
    // show itself (a dead, silent or broken server).
    void watch(LatestRequest *request);
    void watch(NetRequestObjecet *request);
    // The load's answer: readable opens the gate (true); otherwise the
    // failure is told (unreadable, or the wrong-shape notice when empty) and
    // the gate stays as it was (false).
    bool take(bool readable, const QString &unreadable = QString());
    bool isOpen() const { return m_open; }
    // The page turns to another record: its actions wait for that one's load.
    void shut();

signals:
    void opened();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void holdForm();
    void holdUnder(QWidget *node);
    bool staysLive(QWidget *widget) const;
    bool holdsLive(QWidget *widget) const;
    void hold(QWidget *part);
    void free();

    QPointer<QWidget> m_page;
    QPointer<QWidget> m_form;
    QList<QPointer<QAbstractButton>> m_saves;
    QList<QPointer<QWidget>> m_inputs;
    QList<QPointer<QWidget>> m_live;
    // What the gate disabled itself: only these are enabled again.
    QList<QPointer<QWidget>> m_held;
    bool m_open = false;
    bool m_formFree = false;
};
