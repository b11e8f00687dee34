#pragma once

#include <QString>

namespace standin {

class DemoConnection;
class WireIds;

// The whole company database as the server hands it to a client that is far
// behind: the tables "house", "community" and "company_config" created and
// filled exactly as the client's own store would hold them (texts in their
// scrambled forms, times fixed-width), so the client can use the file as its
// company database the moment it has downloaded it.
class DemoCompanyFile
{
public:
    // source: an open connection to the demo database; path is replaced.
    // building: the number the client sends back with later database checks.
    // ids: the record ids as the client receives them (WireIds).
    static bool write(DemoConnection &source, const QString &path, int companyId, int building,
                      const WireIds &ids, QString *error = nullptr);
    // The file at path with its stored addresses ("{root}…", in their
    // scrambled forms) under root, the address the client downloads from:
    // the client's store holds plain addresses.
    static bool fillRoot(const QString &path, const QString &root, QString *error = nullptr);
};

} // namespace standin
