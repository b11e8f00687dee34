#pragma once

#include <QJsonValue>
#include <QString>

#include <functional>

class QWidget;
namespace standin {
class StandinServer;
}

// A page against the server's answer of nothing where there is nothing yet
// (data null for a setting never saved, a page of a list without rows): the
// page shows none and goes on, telling no failure.
namespace hostile {

struct NothingPage
{
    // Makes the page under host and starts its loading.
    std::function<QWidget *(QWidget *host)> open;
    // With reload: the page shows what the stand-in gave it first.
    std::function<bool(QWidget *page)> ready;
    // Loads the page again as the user would. Empty: the path answers
    // nothing from the opening on.
    std::function<void(QWidget *page)> reload;
    // The page shows none (its rows empty, its "暂无", its save open).
    std::function<bool(QWidget *page)> none;
};

// Opens page in a stage of its own and has path answer answer (as the whole
// data); empty when the page then showed none and told nothing, otherwise
// what went wrong.
QString showsNoneFor(standin::StandinServer &server, const NothingPage &page, const QString &path,
                     const QJsonValue &answer);

} // namespace hostile
