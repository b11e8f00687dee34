#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class NetRequestObjecet;
class QObject;
class QWidget;

// Sends a request the page has to wait for: the busy overlay covers the page
// until the request has finished, a failure the request does not show itself
// (a dead network, a server error without a refusal text) is shown as a
// warning through warnOnRequestFailure(), and with the page's sending flag a
// second send while one runs sends nothing, so a double click sends once.
// A write (a send with the page's sending flag, with once(), an upload) that
// the user's saving press sends (保存, 应用, 提交 …: userSaves) stores what
// the page holds: once it succeeds, the typed work of the page's fields as it
// went is saved (typedWorkBeingSaved), so that Escape on a window that stays
// open asks nothing about it; no page needs to say so itself. A delete or a
// like beside a typed comment saves none of it, but a write sent at the
// click of a tick (the like box) stores that tick (choiceBeingPressed).
// saves() names what a write stores where that is not the page (the one
// field of a page of several, a choice sent at its change).
// The request is a child of the page and goes once it has finished. post()
// hands it back for the caller to connect loadSuccess (and anything else);
// no answer arrives before post() returns.
//
//   void Page::sureClick()
//   {
//       if (saving)
//           return;   // before the checks: a second click warns of nothing
//       ...checks of the form...
//       if (auto *request = FormSender(this, &saving).post(api::app_x, body))
//           connect(request, &NetRequestObjecet::loadSuccess, this, &Page::saved);
//   }
//
//   // A load of the page's content: clear cover, a wait word, no flag.
//   auto *request = FormSender(this).clearCover().waitWord(QStringLiteral("获取数据中...")).post(url, body);
class FormSender
{
public:
    // page: the request's parent, covered when it is a widget. sending: the
    // page's flag of a running send (a member of page, or living as long),
    // null where the page lets sends overlap.
    explicit FormSender(QObject *page, bool *sending = nullptr);

    // An overlay that does not dim what it covers.
    FormSender &clearCover();
    // The word under the spinner.
    FormSender &waitWord(const QString &word);
    // Covers cover instead of the page (the pop-up a form sits in, one part
    // of a page); null shows no overlay.
    FormSender &coverOn(QWidget *cover);
    // Shows no warning: for a page that tells of its failures itself.
    FormSender &withoutWarning();
    // Keeps the finished request until the page goes, so that a request sent
    // again after a moved-object reply still reports its second answer.
    FormSender &keepRequest();
    // One request to this url from this page at a time, for pages without a
    // sending flag of their own: an action pressed twice (a double click, a
    // key held down) sends once. post() gives null while one runs.
    FormSender &once();
    // The server's refusals of one field (messages, as the server words
    // them) are shown at field, which has the keyboard when the warning
    // closes (refuse()); other refusals are shown as before. A message
    // ending in "…" stands for every refusal that begins so, one beginning
    // with "…" for every refusal that ends so (the server names the value
    // refused before its words: "…已存在" for "1单元已存在").
    FormSender &refusedAt(QWidget *field, const QStringList &messages);

    // What the request stores, where it is not the whole page of a write:
    // the one field a page of several saves, the rights page of a settings
    // window, a choice sent at its click with no sending flag. Each call adds
    // a part; null adds nothing.
    FormSender &saves(QWidget *part);

    // POSTs body (built with FormBody) to url; null, with nothing sent or
    // shown, while the sending flag is set.
    NetRequestObjecet *post(const QString &url, const QByteArray &body) const;
    // Uploads filePath with fields as one multipart POST to url, under the
    // same rules as post().
    NetRequestObjecet *upload(const QString &url, const QString &filePath,
                              const QMap<QString, QString> &fields = QMap<QString, QString>()) const;

    // Whether a request page (or a part of it) sent with once() is still
    // running: until it has, the next such send sends nothing.
    static bool isSending(const QObject *page);

private:
    // The request to url made ready to send: null while one runs.
    NetRequestObjecet *start(const QString &url, bool write) const;

    QObject *m_page;
    bool *m_sending;
    QWidget *m_cover;
    QString m_waitWord;
    bool m_dim = true;
    bool m_warn = true;
    bool m_release = true;
    bool m_once = false;
    QList<QPair<QPointer<QWidget>, QStringList>> m_refusedFields;
    QList<QPointer<QWidget>> m_saved;
};
