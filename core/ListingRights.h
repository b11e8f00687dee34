#pragma once

#include "core/RecordId.h"

#include <QString>

// Who may change a listing, one rule for the detail that offers 编辑 and the
// form that offers the estate chooser, and for the server's routes that
// store what they send, so that a button offered is never refused at the
// end and a save withheld is never stored.
namespace listingrights {

// The data ranges of a right item, as the job rights store them.
enum Range { WholeCompany = 0, OwnStore = 1, SelfOnly = 2, ManagedArea = 3 };

struct Editor
{
    QString phone;
    RecordId storeId;
    bool manager = false;         // the company's administrator
    bool ownListings = false;     // item 8, 修改自己房源
    bool publicListings = false;  // item 9, 修改公盘基本信息
    bool estateRight = false;     // item 37, 修改房源所在小区
    int estateRange = WholeCompany;
};

struct Listing
{
    QString ownerPhone;
    QString maintainerPhone;
    // A maintainer who took the role over and waits for its review holds no
    // right by it yet.
    bool maintainerReviewed = false;
    RecordId storeId;
    bool isPrivate = false;       // sf 1
};

// The listing's basic information: a manager; its owner with item 8; anyone
// with item 9 unless it is private; its maintainer once his role is reviewed.
bool mayEdit(const Editor &editor, const Listing &listing);
// Its estate: a manager; anyone with item 37 on his own listing or on one its
// range covers (the whole company, or his store).
bool mayChangeEstate(const Editor &editor, const Listing &listing);

// The refusals, in the program's words.
QString editRefusal();
QString estateRefusal();

} // namespace listingrights
