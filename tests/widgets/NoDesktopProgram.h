#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>

// While it lives, no program takes an address of the given schemes, as on a
// desktop without a browser or chat program; no address leaves the test.
class NoDesktopProgram
{
public:
    explicit NoDesktopProgram(const QStringList &schemes = {QStringLiteral("http"), QStringLiteral("https")})
        : m_schemes(schemes)
    {
        // A handler without the method named: the desktop reports the address not taken.
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, &m_refusing, "noSuchMethod");
    }

    ~NoDesktopProgram()
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    NoDesktopProgram(const NoDesktopProgram &) = delete;
    NoDesktopProgram &operator=(const NoDesktopProgram &) = delete;

private:
    QStringList m_schemes;
    QObject m_refusing;
};
