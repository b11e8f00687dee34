#pragma once

#include <QObject>

// Tells every table a download stored, whoever asked for it, so that pages
// showing a stored record (the user card after a purchase paid with house
// coins) follow it.
class StoredTables : public QObject
{
    Q_OBJECT

public:
    // The one teller, made on first use on the main thread and kept for the
    // program's life.
    static StoredTables *instance();

signals:
    void stored(int type);

private:
    StoredTables() = default;
};
