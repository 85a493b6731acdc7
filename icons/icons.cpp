/*
 * Turns icon identifiers into pictures of the current desktop theme. Constant tables give each
 * named icon its theme names and each composite icon a base, an overlay and a corner; a lazily
 * built global registry turns them into lookup structures. The name in use for each icon is chosen
 * by setUpMappings from the theme's name, so it has to run before get can return anything but null
 * icons. From then on get either looks the name up in the theme, trying the row's other names if
 * needed, or paints the composite and keeps it in the pixmap cache.
 */
#include "icons.h"

#include <QGlobalStatic>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStringList>
#include <QVector>

#include <array>

namespace Icons
{
namespace
{
// Theme keys: 0 holds the name used under every theme, 1 to 3 the names of
// the themes whose name contains the matching word.
constexpr int ThemeKeyCount = 4;
// Index 0 has no word because its names apply under every theme; the loop that matches the words
// therefore starts at 1 and must not read this entry.
constexpr std::array<const char *, ThemeKeyCount> ThemeWords = {nullptr, "morvane", "fendro", "tessik"};

// A row of plain pointers, so that the whole table can be a compile-time constant; Registry
// converts it to strings once.
struct ThemeRow {
    Icon icon;
    // Indexed by theme key, in the order of ThemeWords: swapping two columns would give one theme
    // the names of another.
    std::array<const char *, ThemeKeyCount> names;
};

// One row per named icon; a null entry means the icon has no name for that key.
constexpr ThemeRow ThemeRows[] = {
    {Icon::ServerDatabase, {"server-database", nullptr, nullptr, nullptr}},
    {Icon::Reconcile, {"reconcile", "merge", nullptr, "merge"}},
    {Icon::ReconcileAlt, {"reconcile", "merge", nullptr, "merge"}},
    {Icon::TransactionSplit, {"transaction-split", "split", nullptr, "split"}},
    {Icon::Info, {"info", "ktip", nullptr, nullptr}},
    {Icon::Fork, {"fork", nullptr, nullptr, "speedometer"}},
    {Icon::AccessoriesCalculator, {"accessories-calculator", nullptr, nullptr, nullptr}},
    {Icon::SystemUsers, {"system-users", "user-properties", nullptr, "user-properties"}},
    {Icon::DocumentProperties, {"document-properties", nullptr, nullptr, nullptr}},
    {Icon::ZoomIn, {"zoom-in", nullptr, nullptr, nullptr}},
    {Icon::ZoomOut, {"zoom-out", nullptr, nullptr, nullptr}},
    {Icon::MediaPlaybackPause, {"media-playback-pause", nullptr, nullptr, nullptr}},
    {Icon::MediaSeekForward, {"media-seek-forward", nullptr, nullptr, nullptr}},
    {Icon::MediaSkipForward, {"media-skip-forward", nullptr, nullptr, nullptr}},
    {Icon::HideReconciled, {"hide-reconciled", nullptr, nullptr, nullptr}},
    {Icon::HideCategories, {"hide-categories", nullptr, nullptr, nullptr}},
    {Icon::Home, {"home", "go-home", nullptr, "go-home"}},
    {Icon::Institution, {"institution", "view-bank", nullptr, "view-bank"}},
    {Icon::InstitutionAlt, {"institution", "view-bank", nullptr, "view-bank"}},
    {Icon::AccountAlt, {"account", "view-bank-account", nullptr, "view-bank-account"}},
    {Icon::Schedule, {"schedule", "view-pim-calendar", nullptr, "view-pim-calendar"}},
    {Icon::BookmarkNew, {"bookmark-new", "mail-tagged", nullptr, "mail-tagged"}},
    {Icon::Payee, {"payee", "system-users", nullptr, "system-users"}},
    {Icon::Investment, {"investment", "view-investment", nullptr, nullptr}},
    {Icon::InvestmentAlt, {"investment", "view-investment", nullptr, nullptr}},
    {Icon::Report, {"report", "office-chart-bar", nullptr, "office-chart-bar"}},
    {Icon::Budget, {"budget", "view-time-schedule-calculus", nullptr, "view-time-schedule-calculus"}},
    {Icon::Forecast, {"forecast", "view-financial-forecast", nullptr, nullptr}},
    {Icon::OnlineBanking, {"online-banking", nullptr, nullptr, nullptr}},
    {Icon::ViewFilter, {"view-filter", nullptr, nullptr, nullptr}},
    {Icon::AccountTypesLoan, {"account-types-loan", "view-loan", nullptr, nullptr}},
    {Icon::AccountTypesInvestments, {"account-types-investments", "view-stock-account", nullptr, nullptr}},
    {Icon::AccountTypesChecking, {"account-types-checking", "view-bank-account-checking", nullptr, "view-bank-account-checking"}},
    {Icon::AccountTypesSavings, {"account-types-savings", "view-bank-account-savings", nullptr, "view-bank-account-savings"}},
    {Icon::AccountTypesLoanAsset, {"account-types-loan", "view-loan-asset", nullptr, nullptr}},
    {Icon::AccountTypesCreditCard, {"account-types-credit-card", "view-credit-card-account", nullptr, "vandrel_credit_card"}},
    {Icon::AccountTypesCash, {"account-types-cash", nullptr, nullptr, nullptr}},
    {Icon::AccountTypesEquity, {"account", "view-bank-account", nullptr, "view-bank-account"}},
    {Icon::AccountTypesIncome, {"account-types-income", "view-income-categories", nullptr, "view-categories-incomes"}},
    {Icon::AccountTypesExpense, {"account-types-expense", "view-expenses-categories", nullptr, "view-categories-expenditures"}},
    {Icon::AccountTypesAsset, {"account-types-asset", "view-bank-account", nullptr, "view-bank-account"}},
    {Icon::AccountTypesLiability, {"account-types-liability", "view-loan", nullptr, nullptr}},
    {Icon::ViewCalendarUpcomingEvents, {"view-calendar-upcoming-events", nullptr, nullptr, nullptr}},
    {Icon::OfficeCalendar, {"office-calendar", "view-calendar-day", nullptr, "view-calendar-day"}},
    {Icon::ViewFinancialList, {"ledger", "view-financial-list", nullptr, nullptr}},
    {Icon::Account, {"account", "view-bank-account", nullptr, "view-bank-account"}},
    {Icon::ViewCurrencyList, {"view-currency-list", nullptr, nullptr, nullptr}},
    {Icon::Categories, {"categories", "view-financial-categories", nullptr, "view-categories"}},
    {Icon::Ledger, {"ledger", "view-financial-transfer", nullptr, nullptr}},
    {Icon::Bank, {"bank", "view-bank", nullptr, "view-bank"}},
    {Icon::ViewCalendar, {"view-calendar", nullptr, nullptr, nullptr}},
    {Icon::EditFind, {"edit-find", "zoom-in", nullptr, "zoom-in"}},
    {Icon::ViewClose, {"view-close", nullptr, nullptr, nullptr}},
    {Icon::DialogOk, {"dialog-ok", nullptr, "finish", nullptr}},
    {Icon::DialogClose, {"dialog-close", nullptr, nullptr, nullptr}},
    {Icon::DialogCancel, {"dialog-cancel", nullptr, "stop", nullptr}},
    {Icon::DialogOkApply, {"dialog-ok-apply", nullptr, nullptr, nullptr}},
    {Icon::DialogError, {"dialog-error", nullptr, nullptr, nullptr}},
    {Icon::DialogWarning, {"dialog-warning", nullptr, nullptr, nullptr}},
    {Icon::DialogInformation, {"dialog-information", nullptr, nullptr, nullptr}},
    {Icon::ZoomInAlt, {"zoom-in", nullptr, "list-add", nullptr}},
    {Icon::ZoomOutAlt, {"zoom-out", nullptr, "list-remove", nullptr}},
    {Icon::ListAdd, {"list-add", nullptr, nullptr, nullptr}},
    {Icon::ListAddUser, {"list-add-user", nullptr, nullptr, nullptr}},
    {Icon::ListRemoveUser, {"list-remove-user", nullptr, nullptr, nullptr}},
    {Icon::ListAddTag, {"list-add-tag", nullptr, nullptr, nullptr}},
    {Icon::ListRemoveTag, {"list-remove-tag", nullptr, nullptr, nullptr}},
    {Icon::GoJump, {"go-jump", nullptr, nullptr, nullptr}},
    {Icon::InputKeyboard, {"input-keyboard", "key-enter", nullptr, "key-enter"}},
    {Icon::GoDown, {"go-down", "download", nullptr, "edit-download"}},
    {Icon::TagRename, {"tag-rename", nullptr, nullptr, nullptr}},
    {Icon::EditDelete, {"edit-delete", nullptr, nullptr, nullptr}},
    {Icon::EditCopy, {"edit-copy", nullptr, nullptr, nullptr}},
    {Icon::EditRename, {"edit-rename", nullptr, "text-editor", nullptr}},
    {Icon::EditFindAlt, {"edit-find", nullptr, nullptr, nullptr}},
    {Icon::EditUndo, {"edit-undo", nullptr, nullptr, nullptr}},
    {Icon::EditClear, {"edit-clear", nullptr, nullptr, nullptr}},
    {Icon::DocumentEdit, {"document-edit", nullptr, "text-editor", nullptr}},
    {Icon::DocumentNew, {"document-new", nullptr, nullptr, nullptr}},
    {Icon::DocumentSave, {"document-save", nullptr, nullptr, nullptr}},
    {Icon::DocumentClose, {"document-close", nullptr, "stop", nullptr}},
    {Icon::DocumentOpen, {"document-open", nullptr, nullptr, nullptr}},
    {Icon::FormatIndentLess, {"format-indent-less", "document-import", nullptr, "document-import"}},
    {Icon::FormatIndentMore, {"format-indent-more", "document-export", nullptr, "document-export"}},
    {Icon::OfficeChartLine, {"account-types-investments", "office-chart-line", "report-line", "office-chart-line"}},
    {Icon::MailMessageNew, {"mail-message-new", nullptr, nullptr, nullptr}},
    {Icon::InternetMail, {"internet-mail", "mail-message", nullptr, "mail-message"}},
    {Icon::MailReceive, {"mail-receive", nullptr, nullptr, nullptr}},
    {Icon::NewsSubscribe, {"news-subscribe", nullptr, nullptr, nullptr}},
    {Icon::NewsUnsubscribe, {"news-unsubscribe", nullptr, nullptr, nullptr}},
    {Icon::AppointmentNew, {"appointment-new", nullptr, nullptr, nullptr}},
    {Icon::Zorvek, {"zorvek", nullptr, nullptr, nullptr}},
    {Icon::UserProperties, {"user-properties", "payee-rename", nullptr, nullptr}},
    {Icon::Merge, {"merge", nullptr, nullptr, nullptr}},
    {Icon::Configure, {"configure", nullptr, "preferences-system", nullptr}},
    {Icon::Reconciled, {"reconciled", "flag-green", nullptr, "flag-green"}},
    {Icon::AccountTypesClosed, {"account-types-closed", "dialog-close", nullptr, "dialog-close"}},
    {Icon::Unknown, {"unknown", nullptr, nullptr, nullptr}},
    {Icon::OpenDocumentSpreadsheet, {"application-vnd.oasis.opendocument.spreadsheet", nullptr, nullptr, nullptr}},
    {Icon::ViewRefresh, {nullptr, "refresh", nullptr, "view-refresh"}},
    {Icon::SystemRun, {"system-run", nullptr, "media-playback-start", nullptr}},
    {Icon::GoUp, {"go-up", "view-sort-ascending", nullptr, "view-sort-ascending"}},
    {Icon::ViewSortDescending, {"go-down", "view-sort-descending", nullptr, "view-sort-descending"}},
    {Icon::ArrowUp, {"arrow-up", nullptr, "go-up", nullptr}},
    {Icon::ArrowDown, {"arrow-down", nullptr, "go-down", nullptr}},
    {Icon::ArrowRight, {"arrow-right", nullptr, "go-next", nullptr}},
    {Icon::ArrowLeft, {"arrow-left", nullptr, "go-previous", nullptr}},
    {Icon::DialogWarningAlt, {"dialog-warning", nullptr, nullptr, nullptr}},
    {Icon::TaskComplete, {"task-complete", nullptr, nullptr, nullptr}},
    {Icon::TaskReject, {"task-reject", nullptr, nullptr, nullptr}},
    {Icon::TaskAccepted, {"task-accepted", nullptr, nullptr, nullptr}},
    {Icon::TaskOngoing, {"task-ongoing", nullptr, nullptr, nullptr}},
    {Icon::HelpContents, {"help-contents", nullptr, nullptr, nullptr}},
    {Icon::Folder, {"folder", nullptr, nullptr, nullptr}},
    {Icon::PreferencesDesktopFont, {"preferences-desktop-font", nullptr, nullptr, nullptr}},
    {Icon::PreferencesDesktopColor, {"preferences-desktop-color", nullptr, nullptr, nullptr}},
    {Icon::PreferencesDesktopIcon, {"preferences-desktop-icon", nullptr, nullptr, nullptr}},
    {Icon::PreferencesSystemNetwork, {"preferences-system-network", nullptr, nullptr, nullptr}},
    {Icon::NetworkDisconnect, {"network-disconnect", nullptr, nullptr, nullptr}},
    {Icon::Reverse, {"reverse", nullptr, nullptr, nullptr}},
    {Icon::Visibility, {"visibility", nullptr, nullptr, nullptr}},
    {Icon::Hint, {"hint", nullptr, nullptr, nullptr}},
    {Icon::EditSelectAll, {"edit-select-all", nullptr, nullptr, nullptr}},
};

// The recipe for an icon that no theme supplies as such: the overlay is drawn over one quarter of
// the base.
struct CompositeRow {
    Icon icon;
    Icon base;
    Icon overlay;
    Qt::Corner corner;
};

// Base and overlay must both be icons with a row in ThemeRows, since their names are looked up in
// the name map, which holds no composites. A composite used as a base would have no name and come
// out as a null icon.
constexpr CompositeRow CompositeRows[] = {
    {Icon::BankListAdd, Icon::Bank, Icon::ListAdd, Qt::BottomRightCorner},
    {Icon::BankDocumentEdit, Icon::Bank, Icon::DocumentEdit, Qt::BottomRightCorner},
    {Icon::BankEditDelete, Icon::Bank, Icon::EditDelete, Qt::BottomRightCorner},
    {Icon::AccountListAdd, Icon::Account, Icon::ListAdd, Qt::TopRightCorner},
    {Icon::AccountDocumentEdit, Icon::Account, Icon::DocumentEdit, Qt::BottomRightCorner},
    {Icon::AccountEditDelete, Icon::Account, Icon::EditDelete, Qt::BottomRightCorner},
    {Icon::AccountDialogClose, Icon::Account, Icon::DialogClose, Qt::BottomRightCorner},
    {Icon::AccountDialogOk, Icon::Account, Icon::DialogOk, Qt::BottomRightCorner},
    {Icon::AccountGoDown, Icon::Account, Icon::GoDown, Qt::BottomRightCorner},
    {Icon::AccountGoDownAlt, Icon::Account, Icon::GoDown, Qt::BottomRightCorner},
    {Icon::AccountMailMessageNew, Icon::Account, Icon::MailMessageNew, Qt::BottomRightCorner},
    {Icon::ReconcileDialogOk, Icon::Reconcile, Icon::DialogOk, Qt::BottomRightCorner},
    {Icon::CategoriesListAdd, Icon::Categories, Icon::ListAdd, Qt::TopRightCorner},
    {Icon::CategoriesDocumentEdit, Icon::Categories, Icon::DocumentEdit, Qt::BottomRightCorner},
    {Icon::CategoriesEditDelete, Icon::Categories, Icon::EditDelete, Qt::BottomRightCorner},
    {Icon::LedgerListAdd, Icon::Ledger, Icon::ListAdd, Qt::TopRightCorner},
    {Icon::LedgerDocumentEdit, Icon::Ledger, Icon::DocumentEdit, Qt::BottomRightCorner},
    {Icon::LedgerFormatIndentLess, Icon::Ledger, Icon::FormatIndentLess, Qt::BottomRightCorner},
    {Icon::LedgerDialogOkApply, Icon::Ledger, Icon::DialogOkApply, Qt::BottomRightCorner},
    {Icon::InvestmentListAdd, Icon::Investment, Icon::ListAdd, Qt::TopRightCorner},
    {Icon::InvestmentDocumentEdit, Icon::Investment, Icon::DocumentEdit, Qt::BottomRightCorner},
    {Icon::InvestmentEditDelete, Icon::Investment, Icon::EditDelete, Qt::BottomRightCorner},
    {Icon::InvestmentGoDown, Icon::Investment, Icon::GoDown, Qt::BottomRightCorner},
    {Icon::BudgetListAdd, Icon::Budget, Icon::ListAdd, Qt::TopRightCorner},
    {Icon::BudgetDocumentEdit, Icon::Budget, Icon::DocumentEdit, Qt::BottomRightCorner},
    {Icon::BudgetEditDelete, Icon::Budget, Icon::EditDelete, Qt::BottomRightCorner},
    {Icon::BudgetEditCopy, Icon::Budget, Icon::EditCopy, Qt::BottomRightCorner},
    {Icon::ViewCurrencyListGoDown, Icon::ViewCurrencyList, Icon::GoDown, Qt::BottomRightCorner},
    {Icon::InvestmentGoDownAlt, Icon::Investment, Icon::GoDown, Qt::BottomRightCorner},
};

// Composites are painted at this size; the host shows them scaled down.
constexpr int CompositeSize = 64;

// The row with its names as strings. A null string stands where the table has a null pointer, and
// setUpMappings relies on that to skip the key.
struct ThemeEntry {
    Icon icon;
    std::array<QString, ThemeKeyCount> names;
};

// The value stored under a composite's own identifier, which is why the icon itself is left out.
struct Composite {
    Icon base;
    Icon overlay;
    Qt::Corner corner;
};

// The constructor fills everything that depends on the tables alone. The name map stays empty
// until setUpMappings is told which theme is in use.
struct Registry {
    Registry()
    {
        // Both containers receive one entry for each row, so reserving the row count spares them
        // growing while they are filled.
        themeTable.reserve(int(std::size(ThemeRows)));
        alternatives.reserve(int(std::size(ThemeRows)));
        for (const auto &row : ThemeRows) {
            // The empty braces leave all names null; the loop below sets only those the row has.
            ThemeEntry entry{row.icon, {}};
            QStringList names;
            for (int key = 0; key < ThemeKeyCount; ++key) {
                if (!row.names[key])
                    continue;
                entry.names[key] = QString::fromLatin1(row.names[key]);
                // A list with a check, not a set, keeps the row order, which get follows when it
                // tries the names. The row of Reconcile gives "reconcile" and "merge", although
                // "merge" stands in it twice.
                if (!names.contains(entry.names[key]))
                    names.append(entry.names[key]);
            }
            alternatives.insert(row.icon, names);
            themeTable.append(entry);
        }
        composites.reserve(int(std::size(CompositeRows)));
        for (const auto &row : CompositeRows)
            composites.insert(row.icon, Composite{row.base, row.overlay, row.corner});
    }

    // The one name in use for each icon, written by setUpMappings and read through nameOf. An icon
    // without an entry is one that no theme applied so far has named.
    QHash<Icon, QString> nameMap;
    // Kept after construction because setUpMappings goes through all rows again for each theme it
    // is given.
    QVector<ThemeEntry> themeTable;
    /// The distinct names of each named icon's row, in row order: where the
    /// theme lacks the mapped name, each is tried once.
    QHash<Icon, QStringList> alternatives;
    // An icon found here is painted by get and never looked up by a name of its own.
    QHash<Icon, Composite> composites;
};

// Built on first use and destroyed at program exit, hence the isDestroyed checks in the public
// functions. Only the construction is guarded against concurrent threads: the name map has no lock
// of its own.
Q_GLOBAL_STATIC(Registry, registry)

QString nameOf(const Registry &r, Icon icon)
{
    // An icon without a mapping yields a null string, which callers test with isEmpty before they
    // go to the theme.
    return r.nameMap.value(icon);
}

// Gives a null pixmap where the theme has no picture. The size is an upper limit: a theme with
// only smaller pictures may return a smaller one, so callers must measure the result.
QPixmap themePicture(const QString &name, int size)
{
    if (name.isEmpty())
        return QPixmap();
    return QIcon::fromTheme(name).pixmap(size, size, QIcon::Normal, QIcon::Off);
}

// Whether the theme lookup of @p name found a picture under that very
// name; QIcon::hasThemeIcon asks the same, at the price of a second lookup.
bool themeHas(const QIcon &icon, const QString &name)
{
    return icon.name() == name;
}

// Paints the overlay into one corner of the base, or returns the picture painted earlier. The
// cache keys consist of names only, without size or corner. This works because get passes a single
// size and the table gives each pair of base and overlay one corner; a second size or corner would
// need to become part of the key.
QIcon composeOverlayIcon(Icon base, Icon overlay, Qt::Corner corner, int size)
{
    const Registry &r = *registry;
    const QString baseName = nameOf(r, base);
    // Without a base there is nothing to draw on; the concatenated key would
    // then be the overlay's name alone and could hit an unrelated picture.
    if (baseName.isEmpty())
        return QIcon();

    const QString overlayName = nameOf(r, overlay);
    // Built from the mapped names, not the identifiers, so a theme that maps the icons to other
    // names gets its own entry. AccountGoDown and AccountGoDownAlt have the same base and overlay
    // and so share one picture.
    const QString compositeKey = baseName + overlayName;

    QPixmap picture;
    // The cache may drop entries at any time to stay within its limit, so a miss is normal even
    // for a composite painted before, and everything below can run again.
    if (QPixmapCache::find(compositeKey, &picture))
        return QIcon(picture);

    QPixmap basePicture;
    if (!QPixmapCache::find(baseName, &basePicture)) {
        basePicture = themePicture(baseName, size);
        // A theme without the base has no picture to paint on.
        if (basePicture.isNull())
            return QIcon();
        // Stored under its own name, so that other composites on the same base, such as
        // BankDocumentEdit after BankListAdd, need not load it again.
        QPixmapCache::insert(baseName, basePicture);
    }

    // With no overlay name the bare base is the result. It needs no entry of its own, because the
    // composite key is then equal to the base name, under which it is already cached.
    if (overlayName.isEmpty())
        return QIcon(basePicture);

    // Painting detaches the copy, so the cached base picture stays bare.
    picture = basePicture;
    // If the theme lacks the overlay, nothing is painted and the bare base is what gets cached
    // under the composite key.
    const QPixmap overlayPicture = themePicture(overlayName, size);
    if (!overlayPicture.isNull()) {
        // The painter works in device-independent pixels; on a high-density
        // screen the picture holds more device pixels than that.
        const qreal ratio = picture.devicePixelRatio();
        // Measured on the picture itself, as it may be smaller than the requested size. A picture
        // 128 device pixels wide at a ratio of 2 gives a width of 64 and a half of 32, so a bottom
        // right overlay covers 32 by 32 from the point (32, 32).
        const int w = int(picture.width() / ratio);
        const int h = int(picture.height() / ratio);
        // Integer division rounds down: at a width of 25 the half is 12, and an overlay on the
        // right ends one pixel short of the edge.
        const int halfW = w / 2;
        const int halfH = h / 2;
        QPoint at;
        switch (corner) {
        case Qt::TopLeftCorner:
            at = QPoint(0, 0);
            break;
        case Qt::TopRightCorner:
            at = QPoint(halfW, 0);
            break;
        case Qt::BottomLeftCorner:
            at = QPoint(0, halfH);
            break;
        case Qt::BottomRightCorner:
            at = QPoint(halfW, halfH);
            break;
        }
        // The painter lives only in this block, so painting has ended before the picture is put
        // into the cache and handed out below.
        QPainter painter(&picture);
        // Drawing into a rectangle scales the overlay to a quarter of the base's area, whatever
        // size the theme delivered it in.
        painter.drawPixmap(QRect(at, QSize(halfW, halfH)), overlayPicture);
    }
    QPixmapCache::insert(compositeKey, picture);
    return QIcon(picture);
}
}

// Chooses the name of each icon for the given theme; call it at start and again when the theme
// changes. Names are matched as words within the theme name without regard to case, so a variant
// such as "Fendro Dark" counts as "fendro".
void setUpMappings(const QString &themeName)
{
    // Icons may still be asked for while the program shuts down, after the global registry is
    // gone; there is nothing left to fill then.
    if (registry.isDestroyed())
        return;
    Registry &r = *registry;

    // All start as false, and index 0 stays so: its names are handled separately below and depend
    // on no word.
    std::array<bool, ThemeKeyCount> applies{};
    for (int key = 1; key < ThemeKeyCount; ++key)
        applies[key] = themeName.contains(QLatin1String(ThemeWords[key]), Qt::CaseInsensitive);

    // The map is deliberately not cleared: an icon that only some themes
    // name keeps the name an earlier theme gave it.
    for (const ThemeEntry &entry : qAsConst(r.themeTable)) {
        // The general name goes in first so that a theme's own name can replace it. DialogOk
        // starts as "dialog-ok" and becomes "finish" under a "fendro" theme. ViewRefresh has no
        // general name and gets one only from a "morvane" or "tessik" theme.
        if (!entry.names[0].isNull())
            r.nameMap.insert(entry.icon, entry.names[0]);
        // Should a theme name contain several of the words, the highest key with a name wins,
        // because each insert replaces the one before.
        for (int key = 1; key < ThemeKeyCount; ++key) {
            if (applies[key] && !entry.names[key].isNull())
                r.nameMap.insert(entry.icon, entry.names[key]);
        }
    }
}

// Returns a null icon for an identifier that is neither a composite nor mapped yet, and otherwise
// the best match the theme offers. Callers need to cope with a null icon, as a theme may lack
// every name of the row.
QIcon get(Icon icon)
{
    if (registry.isDestroyed())
        return QIcon();
    const Registry &r = *registry;

    const auto composite = r.composites.constFind(icon);
    // Composites do not use the alternative names: if the theme has no picture under the base's
    // mapped name, the result is a null icon.
    if (composite != r.composites.constEnd())
        return composeOverlayIcon(composite->base, composite->overlay, composite->corner, CompositeSize);

    const QString name = nameOf(r, icon);
    // The theme has no picture under the empty name.
    if (name.isEmpty())
        return QIcon();
    // Kept even if the check below fails, because it is also the last resort at the end.
    QIcon mapped = QIcon::fromTheme(name);
    if (themeHas(mapped, name))
        return mapped;
    // Stock themes know few of the mapped names: rather than show nothing,
    // take another name of the icon's row that the theme does have.
    const auto row = r.alternatives.constFind(icon);
    // The names come in row order, the general one first and then those of the themes, including
    // themes that are not in use. Under a "morvane" theme Payee is mapped to "system-users", and
    // "payee" is the one other name to try.
    if (row != r.alternatives.constEnd()) {
        for (const QString &other : *row) {
            // This name has just failed, and another lookup would give the same answer.
            if (other == name)
                continue;
            QIcon found = QIcon::fromTheme(other);
            if (themeHas(found, other))
                return found;
        }
    }
    // No name of the row matched exactly. The first result can still hold a picture that the theme
    // lookup found under a related name; if not, it is a null icon.
    return mapped;
}
}
