#pragma once

#include <QByteArray>
#include <QString>

// Per-user protection of secrets (remembered passwords, tokens).
//
// A random key is kept in a file that only the user can read (mode 0600) and
// values are sealed with authenticated encryption, so a copied settings file
// reveals nothing and a tampered value is refused rather than misread.
class DataProtector
{
public:
    // Sealed form of plain: "dp1:" followed by Base64 of nonce and cipher text.
    // Empty input gives empty output. Returns an empty text when no key can be had.
    static QString protect(const QString &plain);
    // The plain text of a value made by protect(); ok is false (and the result
    // empty) for anything else: a legacy value, a foreign key, a damaged value.
    static QString unprotect(const QString &sealed, bool *ok = nullptr);
    // Whether the text has the sealed form (says nothing about its key).
    static bool isProtected(const QString &text);
};
