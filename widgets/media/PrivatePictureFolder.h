#pragma once

#include <QString>

// Where pictures of identity papers are kept while they are shown: a folder
// of this session inside the temporary cache, removed when the program ends
// (and on clear()), never the picture cache that keeps pictures across runs.
// The certificate photo pages point their picture labels here.
class PrivatePictureFolder
{
public:
    // The folder, made when missing (also after the cache folder moved).
    static QString path();
    // Removes the folder and everything in it.
    static void clear();
};
