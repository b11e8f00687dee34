/*
 * Keeps one replaceable opener and forwards each call to it, moving the paid callback along.
 */
#include "apphost/PurchaseOpeners.h"

namespace {

TopUpOpener &topUpOpener()
{
    static TopUpOpener opener;
    return opener;
}

} // namespace

void setTopUpOpener(TopUpOpener opener)
{
    topUpOpener() = std::move(opener);
}

QWidget *openTopUp(QWidget *host, std::function<void()> paid)
{
    const TopUpOpener &opener = topUpOpener();
    // Only a filled opener is called; an empty one would throw std::bad_function_call.
    return opener ? opener(host, std::move(paid)) : nullptr;
}
