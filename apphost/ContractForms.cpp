/*
 * Holds the one openers object, built empty on the first call.
 */
#include "ContractForms.h"

ContractFormOpeners &contractFormOpeners()
{
    static ContractFormOpeners openers;
    return openers;
}
