// Hand-written members of ZorvekSettings; the generated class body includes
// this file, so it holds declarations only and no include guard.
public:
/**
 * The colour of @p role: from the desktop colour scheme, or for the
 * transaction, marker and required-field roles the custom colour item when
 * "useCustomColors" is set. A value outside the enumeration gives an invalid
 * colour. Nothing is cached: a changed colour scheme shows at once.
 */
static QColor schemeColor(const SchemeColor role);

/**
 * The user's home-page items, followed by the default entries whose number
 * the user's list names in neither sign (new items of later versions).
 */
static QStringList listOfItems();

/** The month the fiscal year begins with, 1 to 12. */
static int firstFiscalMonth();

/** The day of the month the fiscal year begins with. */
static int firstFiscalDay();

/** The first day of the fiscal year that contains today. */
static QDate firstFiscalDate();

/** The font of list cells: the system font when "useSystemFont" is set. */
static QFont listCellFontEx();

/** The font of list headers: the bold system font when "useSystemFont" is set. */
static QFont listHeaderFontEx();

protected:
/**
 * Saves the file through a checked sync: KConfig 5.103 reports a save that
 * a full disk cut short as done, and may hang at the next one. A failed
 * save answers false (so does save()) with a warning, and the file keeps
 * what it held.
 */
bool usrSave() override;
