#pragma once

#include <QString>

namespace standin {
class StandinServer;
struct Request;
}

// The stand-in's log read by what a request carries, not by its place: a
// page's requests may travel on two connections at once, so the one a step
// sent need not be the last to arrive.

// Whether a request to path asked for that value of the field; found, when
// given, gets the latest such request.
bool askedWith(const standin::StandinServer &server, const QString &path, const char *name, const QString &value,
               standin::Request *found = nullptr);

// How many requests to path sent field = value.
int sentWith(const standin::StandinServer &server, const QString &path, const QString &field, const QString &value);
