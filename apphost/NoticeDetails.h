#pragma once

#include "core/RecordId.h"

#include <functional>

class QWidget;

// The detail windows a clicked tray prompt opens belong to app families. Each
// registers a factory that builds its content (a child of parent, already
// told which record to show); the tray frames it in a shaded pop-up. Without
// a factory a tip says that the detail is not there yet.
enum class NoticeDetail { Message, Customer, NewHouseCustomer, House, Contract, BaoBei };

// Message: type is the notice mode (1 message, 0 company notice).
// Customer: type is the customer kind (1, 2), index the tab.
// NewHouseCustomer: index is the tab. Contract: type 10 is a sale contract.
using NoticeDetailFactory = std::function<QWidget *(QWidget *parent, RecordId id, int type, int index)>;

// Registers (or, with an empty factory, removes) the factory of detail.
void registerNoticeDetail(NoticeDetail detail, NoticeDetailFactory factory);
// The registered factory of detail; empty when none is registered.
NoticeDetailFactory noticeDetailFactory(NoticeDetail detail);
