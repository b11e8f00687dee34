#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>

class LatestRequest;

// Searches the server while the user types: every search() posts the text
// as one form field, and only the answer to the newest text is delivered.
// Answers to older texts are dropped (their requests are aborted and show no
// alerts), so a slow early reply never overwrites a newer one.
//
//   auto *search = new TypeAheadSearch(this);
//   search->setServerQuery(api::workcenter_stafflist);
//   connect(line, &QLineEdit::textChanged, search, &TypeAheadSearch::search);
//   connect(search, &TypeAheadSearch::found, this, [](QString text, QJsonValue data) { ... });
class TypeAheadSearch : public QObject
{
    Q_OBJECT

public:
    explicit TypeAheadSearch(QObject *parent = nullptr);
    ~TypeAheadSearch() override;

    // url: a server path constant; field: the form field that carries the text.
    void setServerQuery(const QString &url, const QString &field = QStringLiteral("key"));
    QString serverUrl() const { return m_url; }
    // Whether the newest search still waits for its answer.
    bool isWaiting() const;

public slots:
    // An empty text sends nothing; it only drops what is pending.
    void search(const QString &text);
    void cancel();

signals:
    // data: the reply envelope's data for text, the newest search.
    void found(QString text, QJsonValue data);

private:
    QString m_url;
    QString m_field = QStringLiteral("key");
    LatestRequest *m_request = nullptr;
    QString m_text;
};
