/*
    What every icon value must resolve to: the names per theme key and the
    rows of the composites, written out independently of the library's own
    tables so that a slip in either shows.
*/

#ifndef ICONEXPECTATIONS_H
#define ICONEXPECTATIONS_H

#include "icons.h"

#include <array>

namespace Expected
{
// Counts the enumerators, which run without a gap from 0 (ServerDatabase) to 152 (EditSelectAll),
// so it is one more than the largest value. The tables below divide that range between them: 123
// rows in NamedIcons, 29 in CompositeIcons, and Unmapped (119) in neither, since it has no
// picture. 123 + 29 + 1 = 153. A new enumerator therefore raises this number and also needs a row
// in one of the tables, or the sum no longer holds.
constexpr int IconCount = 153;

// Theme key 0 is every theme, 1 "morvane", 2 "fendro", 3 "tessik".
struct Named {
    // Rows are aggregate initialisers without member names, so the order of the members here is
    // the order of the entries in each row. Using the enumerator instead of a cast number ties the
    // row to the identifier that callers write: renaming it in icons.h stops the table from
    // compiling, whereas renumbering it still compiles and shows only as a difference from value.
    Icons::Icon icon;
    // The enumerator's number, written out a second time as a literal and never derived from icon.
    // If an enumerator in icons.h moved, static_cast<int>(icon) would follow it while this literal
    // stayed behind, and that difference is what a comparison can catch. Callers depend on the
    // numbers: Reconciled is 95 and AccountTypesClosed must stay 96, because the closed-account
    // icon is reached by adding one.
    int value;
    // Indexed by the theme key above: names[0] is the name for every theme, names[1] the one for
    // "morvane", and so on. A null pointer means that no name is listed under that key, which is
    // different from an empty string, so test for null before building a string from an entry. The
    // entries are pointers to literals; compare the characters, not the pointers. An initialiser
    // list shorter than four would leave the remaining entries null without an error.
    std::array<const char *, 4> names;
};

// Ordered by value with one jump: the row index equals the value up to 118, then Reverse (149)
// sits at index 119, so from there the index is the value minus 30. Names are not unique, so a
// name cannot be turned back into an icon: Reconcile and ReconcileAlt agree in all columns, while
// GoDown and ViewSortDescending share "go-down" under key 0 and part under "morvane" ("download"
// against "view-sort-descending"). ViewRefresh is the only row with null under key 0, so it covers
// the icons that keep their earlier name when the mappings are set up again.
constexpr Named NamedIcons[] = {
    {Icons::Icon::ServerDatabase, 0, {"server-database", nullptr, nullptr, nullptr}},
    {Icons::Icon::Reconcile, 1, {"reconcile", "merge", nullptr, "merge"}},
    {Icons::Icon::ReconcileAlt, 2, {"reconcile", "merge", nullptr, "merge"}},
    {Icons::Icon::TransactionSplit, 3, {"transaction-split", "split", nullptr, "split"}},
    {Icons::Icon::Info, 4, {"info", "ktip", nullptr, nullptr}},
    {Icons::Icon::Fork, 5, {"fork", nullptr, nullptr, "speedometer"}},
    {Icons::Icon::AccessoriesCalculator, 6, {"accessories-calculator", nullptr, nullptr, nullptr}},
    {Icons::Icon::SystemUsers, 7, {"system-users", "user-properties", nullptr, "user-properties"}},
    {Icons::Icon::DocumentProperties, 8, {"document-properties", nullptr, nullptr, nullptr}},
    {Icons::Icon::ZoomIn, 9, {"zoom-in", nullptr, nullptr, nullptr}},
    {Icons::Icon::ZoomOut, 10, {"zoom-out", nullptr, nullptr, nullptr}},
    {Icons::Icon::MediaPlaybackPause, 11, {"media-playback-pause", nullptr, nullptr, nullptr}},
    {Icons::Icon::MediaSeekForward, 12, {"media-seek-forward", nullptr, nullptr, nullptr}},
    {Icons::Icon::MediaSkipForward, 13, {"media-skip-forward", nullptr, nullptr, nullptr}},
    {Icons::Icon::HideReconciled, 14, {"hide-reconciled", nullptr, nullptr, nullptr}},
    {Icons::Icon::HideCategories, 15, {"hide-categories", nullptr, nullptr, nullptr}},
    {Icons::Icon::Home, 16, {"home", "go-home", nullptr, "go-home"}},
    {Icons::Icon::Institution, 17, {"institution", "view-bank", nullptr, "view-bank"}},
    {Icons::Icon::InstitutionAlt, 18, {"institution", "view-bank", nullptr, "view-bank"}},
    {Icons::Icon::AccountAlt, 19, {"account", "view-bank-account", nullptr, "view-bank-account"}},
    {Icons::Icon::Schedule, 20, {"schedule", "view-pim-calendar", nullptr, "view-pim-calendar"}},
    {Icons::Icon::BookmarkNew, 21, {"bookmark-new", "mail-tagged", nullptr, "mail-tagged"}},
    {Icons::Icon::Payee, 22, {"payee", "system-users", nullptr, "system-users"}},
    {Icons::Icon::Investment, 23, {"investment", "view-investment", nullptr, nullptr}},
    {Icons::Icon::InvestmentAlt, 24, {"investment", "view-investment", nullptr, nullptr}},
    {Icons::Icon::Report, 25, {"report", "office-chart-bar", nullptr, "office-chart-bar"}},
    {Icons::Icon::Budget, 26, {"budget", "view-time-schedule-calculus", nullptr, "view-time-schedule-calculus"}},
    {Icons::Icon::Forecast, 27, {"forecast", "view-financial-forecast", nullptr, nullptr}},
    {Icons::Icon::OnlineBanking, 28, {"online-banking", nullptr, nullptr, nullptr}},
    {Icons::Icon::ViewFilter, 29, {"view-filter", nullptr, nullptr, nullptr}},
    {Icons::Icon::AccountTypesLoan, 30, {"account-types-loan", "view-loan", nullptr, nullptr}},
    {Icons::Icon::AccountTypesInvestments, 31, {"account-types-investments", "view-stock-account", nullptr, nullptr}},
    {Icons::Icon::AccountTypesChecking, 32, {"account-types-checking", "view-bank-account-checking", nullptr, "view-bank-account-checking"}},
    {Icons::Icon::AccountTypesSavings, 33, {"account-types-savings", "view-bank-account-savings", nullptr, "view-bank-account-savings"}},
    {Icons::Icon::AccountTypesLoanAsset, 34, {"account-types-loan", "view-loan-asset", nullptr, nullptr}},
    {Icons::Icon::AccountTypesCreditCard, 35, {"account-types-credit-card", "view-credit-card-account", nullptr, "vandrel_credit_card"}},
    {Icons::Icon::AccountTypesCash, 36, {"account-types-cash", nullptr, nullptr, nullptr}},
    {Icons::Icon::AccountTypesEquity, 37, {"account", "view-bank-account", nullptr, "view-bank-account"}},
    {Icons::Icon::AccountTypesIncome, 38, {"account-types-income", "view-income-categories", nullptr, "view-categories-incomes"}},
    {Icons::Icon::AccountTypesExpense, 39, {"account-types-expense", "view-expenses-categories", nullptr, "view-categories-expenditures"}},
    {Icons::Icon::AccountTypesAsset, 40, {"account-types-asset", "view-bank-account", nullptr, "view-bank-account"}},
    {Icons::Icon::AccountTypesLiability, 41, {"account-types-liability", "view-loan", nullptr, nullptr}},
    {Icons::Icon::ViewCalendarUpcomingEvents, 42, {"view-calendar-upcoming-events", nullptr, nullptr, nullptr}},
    {Icons::Icon::OfficeCalendar, 43, {"office-calendar", "view-calendar-day", nullptr, "view-calendar-day"}},
    {Icons::Icon::ViewFinancialList, 44, {"ledger", "view-financial-list", nullptr, nullptr}},
    {Icons::Icon::Account, 45, {"account", "view-bank-account", nullptr, "view-bank-account"}},
    {Icons::Icon::ViewCurrencyList, 46, {"view-currency-list", nullptr, nullptr, nullptr}},
    {Icons::Icon::Categories, 47, {"categories", "view-financial-categories", nullptr, "view-categories"}},
    {Icons::Icon::Ledger, 48, {"ledger", "view-financial-transfer", nullptr, nullptr}},
    {Icons::Icon::Bank, 49, {"bank", "view-bank", nullptr, "view-bank"}},
    {Icons::Icon::ViewCalendar, 50, {"view-calendar", nullptr, nullptr, nullptr}},
    {Icons::Icon::EditFind, 51, {"edit-find", "zoom-in", nullptr, "zoom-in"}},
    {Icons::Icon::ViewClose, 52, {"view-close", nullptr, nullptr, nullptr}},
    {Icons::Icon::DialogOk, 53, {"dialog-ok", nullptr, "finish", nullptr}},
    {Icons::Icon::DialogClose, 54, {"dialog-close", nullptr, nullptr, nullptr}},
    {Icons::Icon::DialogCancel, 55, {"dialog-cancel", nullptr, "stop", nullptr}},
    {Icons::Icon::DialogOkApply, 56, {"dialog-ok-apply", nullptr, nullptr, nullptr}},
    {Icons::Icon::DialogError, 57, {"dialog-error", nullptr, nullptr, nullptr}},
    {Icons::Icon::DialogWarning, 58, {"dialog-warning", nullptr, nullptr, nullptr}},
    {Icons::Icon::DialogInformation, 59, {"dialog-information", nullptr, nullptr, nullptr}},
    {Icons::Icon::ZoomInAlt, 60, {"zoom-in", nullptr, "list-add", nullptr}},
    {Icons::Icon::ZoomOutAlt, 61, {"zoom-out", nullptr, "list-remove", nullptr}},
    {Icons::Icon::ListAdd, 62, {"list-add", nullptr, nullptr, nullptr}},
    {Icons::Icon::ListAddUser, 63, {"list-add-user", nullptr, nullptr, nullptr}},
    {Icons::Icon::ListRemoveUser, 64, {"list-remove-user", nullptr, nullptr, nullptr}},
    {Icons::Icon::ListAddTag, 65, {"list-add-tag", nullptr, nullptr, nullptr}},
    {Icons::Icon::ListRemoveTag, 66, {"list-remove-tag", nullptr, nullptr, nullptr}},
    {Icons::Icon::GoJump, 67, {"go-jump", nullptr, nullptr, nullptr}},
    {Icons::Icon::InputKeyboard, 68, {"input-keyboard", "key-enter", nullptr, "key-enter"}},
    {Icons::Icon::GoDown, 69, {"go-down", "download", nullptr, "edit-download"}},
    {Icons::Icon::TagRename, 70, {"tag-rename", nullptr, nullptr, nullptr}},
    {Icons::Icon::EditDelete, 71, {"edit-delete", nullptr, nullptr, nullptr}},
    {Icons::Icon::EditCopy, 72, {"edit-copy", nullptr, nullptr, nullptr}},
    {Icons::Icon::EditRename, 73, {"edit-rename", nullptr, "text-editor", nullptr}},
    {Icons::Icon::EditFindAlt, 74, {"edit-find", nullptr, nullptr, nullptr}},
    {Icons::Icon::EditUndo, 75, {"edit-undo", nullptr, nullptr, nullptr}},
    {Icons::Icon::EditClear, 76, {"edit-clear", nullptr, nullptr, nullptr}},
    {Icons::Icon::DocumentEdit, 77, {"document-edit", nullptr, "text-editor", nullptr}},
    {Icons::Icon::DocumentNew, 78, {"document-new", nullptr, nullptr, nullptr}},
    {Icons::Icon::DocumentSave, 79, {"document-save", nullptr, nullptr, nullptr}},
    {Icons::Icon::DocumentClose, 80, {"document-close", nullptr, "stop", nullptr}},
    {Icons::Icon::DocumentOpen, 81, {"document-open", nullptr, nullptr, nullptr}},
    {Icons::Icon::FormatIndentLess, 82, {"format-indent-less", "document-import", nullptr, "document-import"}},
    {Icons::Icon::FormatIndentMore, 83, {"format-indent-more", "document-export", nullptr, "document-export"}},
    {Icons::Icon::OfficeChartLine, 84, {"account-types-investments", "office-chart-line", "report-line", "office-chart-line"}},
    {Icons::Icon::MailMessageNew, 85, {"mail-message-new", nullptr, nullptr, nullptr}},
    {Icons::Icon::InternetMail, 86, {"internet-mail", "mail-message", nullptr, "mail-message"}},
    {Icons::Icon::MailReceive, 87, {"mail-receive", nullptr, nullptr, nullptr}},
    {Icons::Icon::NewsSubscribe, 88, {"news-subscribe", nullptr, nullptr, nullptr}},
    {Icons::Icon::NewsUnsubscribe, 89, {"news-unsubscribe", nullptr, nullptr, nullptr}},
    {Icons::Icon::AppointmentNew, 90, {"appointment-new", nullptr, nullptr, nullptr}},
    {Icons::Icon::Zorvek, 91, {"zorvek", nullptr, nullptr, nullptr}},
    {Icons::Icon::UserProperties, 92, {"user-properties", "payee-rename", nullptr, nullptr}},
    {Icons::Icon::Merge, 93, {"merge", nullptr, nullptr, nullptr}},
    {Icons::Icon::Configure, 94, {"configure", nullptr, "preferences-system", nullptr}},
    {Icons::Icon::Reconciled, 95, {"reconciled", "flag-green", nullptr, "flag-green"}},
    {Icons::Icon::AccountTypesClosed, 96, {"account-types-closed", "dialog-close", nullptr, "dialog-close"}},
    {Icons::Icon::Unknown, 97, {"unknown", nullptr, nullptr, nullptr}},
    {Icons::Icon::OpenDocumentSpreadsheet, 98, {"application-vnd.oasis.opendocument.spreadsheet", nullptr, nullptr, nullptr}},
    {Icons::Icon::ViewRefresh, 99, {nullptr, "refresh", nullptr, "view-refresh"}},
    {Icons::Icon::SystemRun, 100, {"system-run", nullptr, "media-playback-start", nullptr}},
    {Icons::Icon::GoUp, 101, {"go-up", "view-sort-ascending", nullptr, "view-sort-ascending"}},
    {Icons::Icon::ViewSortDescending, 102, {"go-down", "view-sort-descending", nullptr, "view-sort-descending"}},
    {Icons::Icon::ArrowUp, 103, {"arrow-up", nullptr, "go-up", nullptr}},
    {Icons::Icon::ArrowDown, 104, {"arrow-down", nullptr, "go-down", nullptr}},
    {Icons::Icon::ArrowRight, 105, {"arrow-right", nullptr, "go-next", nullptr}},
    {Icons::Icon::ArrowLeft, 106, {"arrow-left", nullptr, "go-previous", nullptr}},
    {Icons::Icon::DialogWarningAlt, 107, {"dialog-warning", nullptr, nullptr, nullptr}},
    {Icons::Icon::TaskComplete, 108, {"task-complete", nullptr, nullptr, nullptr}},
    {Icons::Icon::TaskReject, 109, {"task-reject", nullptr, nullptr, nullptr}},
    {Icons::Icon::TaskAccepted, 110, {"task-accepted", nullptr, nullptr, nullptr}},
    {Icons::Icon::TaskOngoing, 111, {"task-ongoing", nullptr, nullptr, nullptr}},
    {Icons::Icon::HelpContents, 112, {"help-contents", nullptr, nullptr, nullptr}},
    {Icons::Icon::Folder, 113, {"folder", nullptr, nullptr, nullptr}},
    {Icons::Icon::PreferencesDesktopFont, 114, {"preferences-desktop-font", nullptr, nullptr, nullptr}},
    {Icons::Icon::PreferencesDesktopColor, 115, {"preferences-desktop-color", nullptr, nullptr, nullptr}},
    {Icons::Icon::PreferencesDesktopIcon, 116, {"preferences-desktop-icon", nullptr, nullptr, nullptr}},
    {Icons::Icon::PreferencesSystemNetwork, 117, {"preferences-system-network", nullptr, nullptr, nullptr}},
    {Icons::Icon::NetworkDisconnect, 118, {"network-disconnect", nullptr, nullptr, nullptr}},
    {Icons::Icon::Reverse, 149, {"reverse", nullptr, nullptr, nullptr}},
    {Icons::Icon::Visibility, 150, {"visibility", nullptr, nullptr, nullptr}},
    {Icons::Icon::Hint, 151, {"hint", nullptr, nullptr, nullptr}},
    {Icons::Icon::EditSelectAll, 152, {"edit-select-all", nullptr, nullptr, nullptr}},
};

// One expected composite: which two icons are put together and where the small one goes. It holds
// icons instead of theme names, so the names of both parts come from their rows in NamedIcons and
// change with the theme. AccountGoDown, for instance, has Account and GoDown as its parts, which
// are listed as "view-bank-account" and "download" for "morvane", but as "view-bank-account" and
// "edit-download" for "tessik".
struct Composite {
    // The composite itself, from the range 120 to 148. It identifies the row on its own, because
    // the other columns can repeat: AccountGoDown and AccountGoDownAlt have the same base, overlay
    // and corner, and so do InvestmentGoDown and InvestmentGoDownAlt. Such pairs are separate
    // values with the same picture, not duplicate rows to be merged.
    Icons::Icon icon;
    // A literal for the same reason as in Named: it stays put when the enumerator moves. The rows
    // are consecutive, so the row index is this value minus 120; InvestmentGoDown, 142, is at
    // index 22.
    int value;
    // The large picture underneath. In the table it is a plain icon with a row in NamedIcons, not
    // another composite, so resolving a row takes one step and cannot run in a circle. A new row
    // should keep to this.
    Icons::Icon base;
    // The small sign drawn over the base, likewise a plain icon from NamedIcons. Swapping it with
    // base would still compile, since both have the same type, but it would describe a different
    // picture: a small bank on a large plus sign instead of the reverse.
    Icons::Icon overlay;
    // Where the overlay sits on the base. It has to be given for each row because it does not
    // follow from the overlay: ListAdd goes to the top right on Account, Categories, Ledger,
    // Investment and Budget, but to the bottom right on Bank. All rows with another overlay use
    // the bottom right corner.
    Qt::Corner corner;
};

// Covers 120 to 148 without a gap, in ascending order, 29 rows in all. Being constexpr at
// namespace scope, this table and NamedIcons have internal linkage, so several test sources can
// include the header without clashing at link time, and their rows can also be checked in constant
// expressions. When a composite is added, write its row from the intended picture and do not copy
// it from the library's table, or a slip there would be repeated here and go unnoticed.
constexpr Composite CompositeIcons[] = {
    {Icons::Icon::BankListAdd, 120, Icons::Icon::Bank, Icons::Icon::ListAdd, Qt::BottomRightCorner},
    {Icons::Icon::BankDocumentEdit, 121, Icons::Icon::Bank, Icons::Icon::DocumentEdit, Qt::BottomRightCorner},
    {Icons::Icon::BankEditDelete, 122, Icons::Icon::Bank, Icons::Icon::EditDelete, Qt::BottomRightCorner},
    {Icons::Icon::AccountListAdd, 123, Icons::Icon::Account, Icons::Icon::ListAdd, Qt::TopRightCorner},
    {Icons::Icon::AccountDocumentEdit, 124, Icons::Icon::Account, Icons::Icon::DocumentEdit, Qt::BottomRightCorner},
    {Icons::Icon::AccountEditDelete, 125, Icons::Icon::Account, Icons::Icon::EditDelete, Qt::BottomRightCorner},
    {Icons::Icon::AccountDialogClose, 126, Icons::Icon::Account, Icons::Icon::DialogClose, Qt::BottomRightCorner},
    {Icons::Icon::AccountDialogOk, 127, Icons::Icon::Account, Icons::Icon::DialogOk, Qt::BottomRightCorner},
    {Icons::Icon::AccountGoDown, 128, Icons::Icon::Account, Icons::Icon::GoDown, Qt::BottomRightCorner},
    {Icons::Icon::AccountGoDownAlt, 129, Icons::Icon::Account, Icons::Icon::GoDown, Qt::BottomRightCorner},
    {Icons::Icon::AccountMailMessageNew, 130, Icons::Icon::Account, Icons::Icon::MailMessageNew, Qt::BottomRightCorner},
    {Icons::Icon::ReconcileDialogOk, 131, Icons::Icon::Reconcile, Icons::Icon::DialogOk, Qt::BottomRightCorner},
    {Icons::Icon::CategoriesListAdd, 132, Icons::Icon::Categories, Icons::Icon::ListAdd, Qt::TopRightCorner},
    {Icons::Icon::CategoriesDocumentEdit, 133, Icons::Icon::Categories, Icons::Icon::DocumentEdit, Qt::BottomRightCorner},
    {Icons::Icon::CategoriesEditDelete, 134, Icons::Icon::Categories, Icons::Icon::EditDelete, Qt::BottomRightCorner},
    {Icons::Icon::LedgerListAdd, 135, Icons::Icon::Ledger, Icons::Icon::ListAdd, Qt::TopRightCorner},
    {Icons::Icon::LedgerDocumentEdit, 136, Icons::Icon::Ledger, Icons::Icon::DocumentEdit, Qt::BottomRightCorner},
    {Icons::Icon::LedgerFormatIndentLess, 137, Icons::Icon::Ledger, Icons::Icon::FormatIndentLess, Qt::BottomRightCorner},
    {Icons::Icon::LedgerDialogOkApply, 138, Icons::Icon::Ledger, Icons::Icon::DialogOkApply, Qt::BottomRightCorner},
    {Icons::Icon::InvestmentListAdd, 139, Icons::Icon::Investment, Icons::Icon::ListAdd, Qt::TopRightCorner},
    {Icons::Icon::InvestmentDocumentEdit, 140, Icons::Icon::Investment, Icons::Icon::DocumentEdit, Qt::BottomRightCorner},
    {Icons::Icon::InvestmentEditDelete, 141, Icons::Icon::Investment, Icons::Icon::EditDelete, Qt::BottomRightCorner},
    {Icons::Icon::InvestmentGoDown, 142, Icons::Icon::Investment, Icons::Icon::GoDown, Qt::BottomRightCorner},
    {Icons::Icon::BudgetListAdd, 143, Icons::Icon::Budget, Icons::Icon::ListAdd, Qt::TopRightCorner},
    {Icons::Icon::BudgetDocumentEdit, 144, Icons::Icon::Budget, Icons::Icon::DocumentEdit, Qt::BottomRightCorner},
    {Icons::Icon::BudgetEditDelete, 145, Icons::Icon::Budget, Icons::Icon::EditDelete, Qt::BottomRightCorner},
    {Icons::Icon::BudgetEditCopy, 146, Icons::Icon::Budget, Icons::Icon::EditCopy, Qt::BottomRightCorner},
    {Icons::Icon::ViewCurrencyListGoDown, 147, Icons::Icon::ViewCurrencyList, Icons::Icon::GoDown, Qt::BottomRightCorner},
    {Icons::Icon::InvestmentGoDownAlt, 148, Icons::Icon::Investment, Icons::Icon::GoDown, Qt::BottomRightCorner},
};
}

#endif
