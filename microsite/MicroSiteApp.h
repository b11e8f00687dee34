#pragma once

// Registers the micro website (app 6): its module page with the home tiles,
// the company profile, job postings, carousel adverts and site settings.
void registerMicroSiteApp();
