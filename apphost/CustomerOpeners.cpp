/*
 * Hands out one shared openers object by reference, so callers see what was installed.
 */
#include "CustomerOpeners.h"

CustomerOpeners &customerOpeners()
{
    static CustomerOpeners openers;
    return openers;
}
