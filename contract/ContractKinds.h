#pragma once

#include <QString>

// A contract is a sale or a rent contract. Every service the contract pages
// talk to numbers the two kinds its own way; this is the one place that
// knows the numbers, so no page guesses them.
enum class ContractKind { Sale, Rent };

namespace contractkinds {

inline ContractKind fromSale(bool sale) { return sale ? ContractKind::Sale : ContractKind::Rent; }
inline bool isSale(ContractKind kind) { return kind == ContractKind::Sale; }

// Receipts ("type"): 0 sale, 1 rent. Also the order of kinds in lists.
inline int receiptType(ContractKind kind) { return isSale(kind) ? 0 : 1; }
// Photo materials ("addtype"): 1 sale, 2 rent (0 is an electronic contract).
inline int photoKind(ContractKind kind) { return isSale(kind) ? 1 : 2; }
// Phone reveal ("type" of call/getPhonex): 2 sale, 3 rent.
inline int revealType(ContractKind kind) { return isSale(kind) ? 2 : 3; }
// Modification history: 2 sale, 3 rent.
inline int historyType(ContractKind kind) { return isSale(kind) ? 2 : 3; }
// Follow-up target: 10 sale, 11 rent.
inline int followType(ContractKind kind) { return isSale(kind) ? 10 : 11; }
// Phone-call service address book: 8 sale, 9 rent.
inline int callBookType(ContractKind kind) { return isSale(kind) ? 8 : 9; }
// Settings kind of the settings window: 1 sale, 2 rent (3 step templates).
inline int settingsKind(ContractKind kind) { return isSale(kind) ? 1 : 2; }

// The contract's state as the lists and stamps name it: 0 open, 1 terminated,
// 2 voided, 3 completed; anything else reads as open.
enum Status { StatusOpen = 0, StatusTerminated = 1, StatusVoided = 2, StatusCompleted = 3 };
inline QString statusText(int status)
{
    switch (status) {
    case StatusTerminated: return QStringLiteral("解除");
    case StatusVoided: return QStringLiteral("作废");
    case StatusCompleted: return QStringLiteral("完成");
    default: return QStringLiteral("正常");
    }
}

} // namespace contractkinds
