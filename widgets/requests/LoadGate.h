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
//   gate = new LoadGate(this, {ui->pushButton_sure});
//   gate->addInput(ui->widget_form);   // its fields wait for the load too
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
    explicit LoadGate(QWidget *page, const QList<QAbstractButton *> &saves = {});

    // Another button that saves what was loaded: disabled until it has.
    void addSave(QAbstractButton *button);
    // A part of the page that the load fills: disabled until it has, so that
    // nothing typed there is put over by a load that comes late.
    void addInput(QWidget *part);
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

private:
    QPointer<QWidget> m_page;
    QList<QPointer<QAbstractButton>> m_saves;
    QList<QPointer<QWidget>> m_inputs;
    bool m_open = false;
};
