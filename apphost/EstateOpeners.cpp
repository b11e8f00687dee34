/*
 * Holds the one set of openers, built empty on first use and shared by reference, so a caller's
 * write is seen by later readers.
 */
#include "EstateOpeners.h"

EstateOpeners &estateOpeners()
{
    static EstateOpeners openers;
    return openers;
}
