#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

// The names under which hot-key combinations are recorded and compared: the
// capture field of the hot-key settings and the main window's key handling
// name keys with this one table. A combination is the names joined with "+"
// in the order the keys were pressed ("Ctrl+Q").

// The name of key, or empty when the key has none. Digit keys are "Num 0" to
// "Num 9" when modifiers is exactly the keypad flag, else "0" to "9".
QString hotKeyName(int key, Qt::KeyboardModifiers modifiers);

// The three hot keys of the main window, in the order they are judged.
enum class HotKey { Lock = 0, Change = 1, Exit = 2 };
constexpr int hotKeyCount = 3;

// The settings key of a hot key ("QuickKey_lock", "QuickKey_change",
// "QuickKey_exit").
QString hotKeySetting(HotKey hotKey);
// What a hot key is while nothing is stored: "Alt+Q", "Alt+W" and "Esc". The
// settings page shows the same defaults as the main window acts on, so what
// the page shows is what the keys do.
QString hotKeyDefault(HotKey hotKey);
// What acts as the hot key when stored is its stored text: the text, or the
// default when it is empty (the main window takes an empty key so).
QString hotKeyActing(HotKey hotKey, const QString &stored);
// The stored combination, else the default.
QString hotKeyText(HotKey hotKey);
// The three combinations, lock, change and exit.
QStringList hotKeyTexts();

// Whether two combinations name the same keys in any order ("Q+Ctrl" and
// "Ctrl+Q"): both sorted by their names and compared.
bool sameHotKey(const QString &a, const QString &b);
