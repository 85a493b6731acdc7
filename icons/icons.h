/*
    The application's icons by number. Every icon shown by the libraries and
    the host has a fixed value of Icons::Icon; the registry turns it into an
    icon of the active desktop theme, draws the composite icons (a base icon
    with a small sign in one corner) and keeps a small file cache of icons
    the host wants to keep across sessions.

    Everything here runs on the GUI thread.
*/

#ifndef ICONS_H
#define ICONS_H

#include "zvk_icons_export.h"

#include <QHashFunctions>
#include <QIcon>
#include <QString>

namespace Icons
{
/// The values are part of the interface: callers compute with them (the
/// closed-account icon is the one after Reconciled), so none may move.
/// 120 to 148 are composites; Unmapped never resolves to a picture.
enum class Icon : int {
    ServerDatabase = 0,
    Reconcile = 1,
    ReconcileAlt = 2,
    TransactionSplit = 3,
    Info = 4,
    Fork = 5,
    AccessoriesCalculator = 6,
    SystemUsers = 7,
    DocumentProperties = 8,
    ZoomIn = 9,
    ZoomOut = 10,
    MediaPlaybackPause = 11,
    MediaSeekForward = 12,
    MediaSkipForward = 13,
    HideReconciled = 14,
    HideCategories = 15,
    Home = 16,
    Institution = 17,
    InstitutionAlt = 18,
    AccountAlt = 19,
    Schedule = 20,
    BookmarkNew = 21,
    Payee = 22,
    Investment = 23,
    InvestmentAlt = 24,
    Report = 25,
    Budget = 26,
    Forecast = 27,
    OnlineBanking = 28,
    ViewFilter = 29,
    AccountTypesLoan = 30,
    AccountTypesInvestments = 31,
    AccountTypesChecking = 32,
    AccountTypesSavings = 33,
    AccountTypesLoanAsset = 34,
    AccountTypesCreditCard = 35,
    AccountTypesCash = 36,
    AccountTypesEquity = 37,
    AccountTypesIncome = 38,
    AccountTypesExpense = 39,
    AccountTypesAsset = 40,
    AccountTypesLiability = 41,
    ViewCalendarUpcomingEvents = 42,
    OfficeCalendar = 43,
    ViewFinancialList = 44,
    Account = 45,
    ViewCurrencyList = 46,
    Categories = 47,
    Ledger = 48,
    Bank = 49,
    ViewCalendar = 50,
    EditFind = 51,
    ViewClose = 52,
    DialogOk = 53,
    DialogClose = 54,
    DialogCancel = 55,
    DialogOkApply = 56,
    DialogError = 57,
    DialogWarning = 58,
    DialogInformation = 59,
    ZoomInAlt = 60,
    ZoomOutAlt = 61,
    ListAdd = 62,
    ListAddUser = 63,
    ListRemoveUser = 64,
    ListAddTag = 65,
    ListRemoveTag = 66,
    GoJump = 67,
    InputKeyboard = 68,
    GoDown = 69,
    TagRename = 70,
    EditDelete = 71,
    EditCopy = 72,
    EditRename = 73,
    EditFindAlt = 74,
    EditUndo = 75,
    EditClear = 76,
    DocumentEdit = 77,
    DocumentNew = 78,
    DocumentSave = 79,
    DocumentClose = 80,
    DocumentOpen = 81,
    FormatIndentLess = 82,
    FormatIndentMore = 83,
    OfficeChartLine = 84,
    MailMessageNew = 85,
    InternetMail = 86,
    MailReceive = 87,
    NewsSubscribe = 88,
    NewsUnsubscribe = 89,
    AppointmentNew = 90,
    Zorvek = 91,
    UserProperties = 92,
    Merge = 93,
    Configure = 94,
    Reconciled = 95,
    AccountTypesClosed = 96,
    Unknown = 97,
    OpenDocumentSpreadsheet = 98,
    ViewRefresh = 99,
    SystemRun = 100,
    GoUp = 101,
    ViewSortDescending = 102,
    ArrowUp = 103,
    ArrowDown = 104,
    ArrowRight = 105,
    ArrowLeft = 106,
    DialogWarningAlt = 107,
    TaskComplete = 108,
    TaskReject = 109,
    TaskAccepted = 110,
    TaskOngoing = 111,
    HelpContents = 112,
    Folder = 113,
    PreferencesDesktopFont = 114,
    PreferencesDesktopColor = 115,
    PreferencesDesktopIcon = 116,
    PreferencesSystemNetwork = 117,
    NetworkDisconnect = 118,
    Unmapped = 119,
    BankListAdd = 120,
    BankDocumentEdit = 121,
    BankEditDelete = 122,
    AccountListAdd = 123,
    AccountDocumentEdit = 124,
    AccountEditDelete = 125,
    AccountDialogClose = 126,
    AccountDialogOk = 127,
    AccountGoDown = 128,
    AccountGoDownAlt = 129,
    AccountMailMessageNew = 130,
    ReconcileDialogOk = 131,
    CategoriesListAdd = 132,
    CategoriesDocumentEdit = 133,
    CategoriesEditDelete = 134,
    LedgerListAdd = 135,
    LedgerDocumentEdit = 136,
    LedgerFormatIndentLess = 137,
    LedgerDialogOkApply = 138,
    InvestmentListAdd = 139,
    InvestmentDocumentEdit = 140,
    InvestmentEditDelete = 141,
    InvestmentGoDown = 142,
    BudgetListAdd = 143,
    BudgetDocumentEdit = 144,
    BudgetEditDelete = 145,
    BudgetEditCopy = 146,
    ViewCurrencyListGoDown = 147,
    InvestmentGoDownAlt = 148,
    Reverse = 149,
    Visibility = 150,
    Hint = 151,
    EditSelectAll = 152,
};

/// Lets Icon key hash containers.
inline uint qHash(Icon icon, uint seed = 0) noexcept
{
    return ::qHash(static_cast<int>(icon), seed);
}

/// Fills the name map for the theme called @p themeName. Must be called
/// before the first get(); until then every icon is empty. Calling it again
/// is allowed: icons with a name for every theme get their new name, the
/// others keep what they had.
ZVK_ICONS_EXPORT void setUpMappings(const QString &themeName);

/// The icon of @p icon under the current name map; composites are drawn at
/// 64 by 64 pixels and kept in the process-wide pixmap cache.
ZVK_ICONS_EXPORT QIcon get(Icon icon);

/// Writes the 16 by 16 picture of @p icon into the cache file of @p key
/// ("type:name"). Keys of the type "enum" name built-in icons and are
/// accepted without writing anything. False when the key is malformed, its
/// name could leave the cache folder, or the file cannot be written.
ZVK_ICONS_EXPORT bool storeIconInApplicationCache(const QString &key, const QIcon &icon);

/// The icon stored under @p key, the built-in icon of an "enum" key, or an
/// empty icon.
ZVK_ICONS_EXPORT QIcon loadIconFromApplicationCache(const QString &key);
}

#endif
