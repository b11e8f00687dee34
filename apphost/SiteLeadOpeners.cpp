/*
 * Holds the one set of openers, built empty on first use and shared by reference.
 */
#include "SiteLeadOpeners.h"

SiteLeadOpeners &siteLeadOpeners()
{
    static SiteLeadOpeners openers;
    return openers;
}
