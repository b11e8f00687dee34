/*
 * Holds the one set of openers, built empty on first use and shared by reference.
 */
#include "NewHouseOpeners.h"

NewHouseOpeners &newHouseOpeners()
{
    static NewHouseOpeners openers;
    return openers;
}
