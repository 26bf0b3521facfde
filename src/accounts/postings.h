// The treasurer's postings on one account: credit, debit, transfers and closing. Each entry
// is written with ENTRY_ID "A", today's date and a fresh entry stamp; the good tone follows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/xbase.h"

namespace tbk::accounts {

// The debit classes offered by DEBTPAY, in menu order.
struct DebitClass {
  std::string_view text;
  char code;
  bool vatable;
};
inline constexpr DebitClass kDebitClasses[] = {
    {"Flying Fees", 'F', false},      {"Membership", 'M', false},
    {"Sale (Vatable)", 'O', true},    {"Sale (Vat free)", 'V', false},
    {"Refundable debit", 'X', false}, {"BGA Fee", 'M', false},
};

// "Credit": an amount and a reason, posted as a general credit ("Q", "x"). Without a name the
// person is picked first. True when an entry was posted; Esc anywhere posts nothing.
bool CREDPAY(std::optional<std::string_view> name = std::nullopt);

// "Debit": an amount, a class (the one chosen last is offered first), a reason and a last
// question. True when an entry was posted.
bool DEBTPAY(std::optional<std::string_view> name = std::nullopt);

// Moves the whole balance to somebody picked from the name list. True when posted.
bool XFER_TO(std::string_view name);

// Moves part of a credit balance (more than 0, at most `balance`) to somebody picked from the
// name list. True when posted.
bool XFER_SOME(std::string_view name, db::Money balance);

// Closes an account: a credit is paid back as a refundable debit, a debt is written off.
// True when posted.
bool ZERO_ACC(std::string_view name);

}  // namespace tbk::accounts
