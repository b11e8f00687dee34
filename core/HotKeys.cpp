#include "core/HotKeys.h"

#include "core/ConfigStore.h"

#include <algorithm>

QString hotKeyName(int key, Qt::KeyboardModifiers modifiers)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar('A' + (key - Qt::Key_A)));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const QString digit = QString::number(key - Qt::Key_0);
        return modifiers == Qt::KeypadModifier ? QStringLiteral("Num ") + digit : digit;
    }
    switch (key) {
    case Qt::Key_Escape: return QStringLiteral("Esc");
    case Qt::Key_Tab: return QStringLiteral("Tab");
    case Qt::Key_CapsLock: return QStringLiteral("Caps Lock");
    case Qt::Key_Up: return QStringLiteral("↑");
    case Qt::Key_Down: return QStringLiteral("↓");
    case Qt::Key_Left: return QStringLiteral("←");
    case Qt::Key_Right: return QStringLiteral("→");
    case Qt::Key_Clear: return QStringLiteral("clear");
    case Qt::Key_Shift: return QStringLiteral("Shift");
    case Qt::Key_Alt: return QStringLiteral("Alt");
    case Qt::Key_Control: return QStringLiteral("Ctrl");
    case Qt::Key_QuoteLeft: return QStringLiteral("`");
    default: return QString();
    }
}

namespace {

struct HotKeyEntry
{
    const char *setting;
    const char *defaultText;
};

const HotKeyEntry hotKeyTable[hotKeyCount] = {
    {"QuickKey_lock", "Alt+Q"},
    {"QuickKey_change", "Alt+W"},
    {"QuickKey_exit", "Esc"},
};

QString normalForm(const QString &combination)
{
    QStringList parts = combination.split(QLatin1Char('+'));
    std::sort(parts.begin(), parts.end());
    return parts.join(QLatin1Char('+'));
}

} // namespace

QString hotKeySetting(HotKey hotKey)
{
    return QLatin1String(hotKeyTable[int(hotKey)].setting);
}

QString hotKeyDefault(HotKey hotKey)
{
    return QLatin1String(hotKeyTable[int(hotKey)].defaultText);
}

QString hotKeyActing(HotKey hotKey, const QString &stored)
{
    return stored.isEmpty() ? hotKeyDefault(hotKey) : stored;
}

QString hotKeyText(HotKey hotKey)
{
    return hotKeyActing(hotKey, readConfig(hotKeySetting(hotKey)));
}

QStringList hotKeyTexts()
{
    QStringList texts;
    for (int i = 0; i < hotKeyCount; ++i)
        texts << hotKeyText(HotKey(i));
    return texts;
}

bool sameHotKey(const QString &a, const QString &b)
{
    return normalForm(a) == normalForm(b);
}
