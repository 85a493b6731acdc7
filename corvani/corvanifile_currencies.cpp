// The engine's built-in currency tables: every currency the system knows
// and the retired currencies with the fixed rates at which their successors
// replaced them. Plain data; nothing here touches the data set.

#include "corvanifile.h"

#include "corvanimoney.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"

#include <KLazyLocalizedString>

#include <QDate>

#include <algorithm>
#include <iterator>

namespace
{
// The constant part of a currency, as the tables below spell it out. It stays plain so that the
// tables can be written as brace lists; currencyRecord turns a row into the engine's own type when
// a list is asked for. The order of the fields is the order in the rows, so a new field has to be
// added to every row at the same position.
struct CurrencyRow {
    const char *id;
    // Holds the text untranslated. The tables are built at program start, before a language needs
    // to be known, and the translation is looked up when currencyRecord calls toString().
    KLazyLocalizedString name;
    /// UTF-8; null where the id serves as symbol.
    const char *symbol;
    // Number of smallest cash units in one whole unit. 100 allows steps of 0.01 and 1000 steps of
    // 0.001, while 1 allows whole units only, as for the yen. It need not be a power of ten: the
    // ouguiya has 5, which gives steps of 0.2.
    int smallestCashFraction;
    /// 0: the same as the cash fraction.
    int smallestAccountFraction;
    // Handed on unchanged to the security. The rows use 4, except for the Indonesian rupiah, which
    // has 10.
    int pricePrecision;
};

// A currency that was replaced, with its successor, the date of the rate and the rate itself. The
// plain currency data is a CurrencyRow of its own, so currencyRecord serves retired and current
// currencies alike.
struct RetiredCurrencyRow {
    CurrencyRow currency;
    // Id of the replacing currency. The successors named in the rows below have rows of their own
    // in currentCurrencies; a new row should keep to that, or its price would lead to a currency
    // missing from the list of available ones.
    const char *successor;
    // Year, month and day are kept as numbers and become a QDate in ancientCurrencies. The
    // combination has to be a real calendar day, since QDate turns anything else into an invalid
    // date.
    int year;
    int month;
    int day;
    // The rate is a fraction, read as units of the successor for one unit of the retired currency.
    // The schilling has 10000/137603, which is about 0.0727 euro, from 13.7603 schillings to the
    // euro. As a decimal number that rate would not end, so it would have to be rounded; the
    // fraction keeps it exact.
    int numerator;
    // Must be greater than zero: it is cast to an unsigned type when the rate is built, and a
    // negative number would turn into a huge one.
    int denominator;
};

// Builds the security for one row, for all three tables. The name is translated at this moment, so
// records made after a change of language carry the new names. A null symbol becomes an empty
// string, and an account fraction of 0 is passed on as it stands.
CorvaniSecurity currencyRecord(const CurrencyRow &row)
{
    return CorvaniSecurity(QString::fromLatin1(row.id),
                           row.name.toString(),
                           row.symbol ? QString::fromUtf8(row.symbol) : QString(),
                           row.smallestCashFraction,
                           row.smallestAccountFraction,
                           row.pricePrecision);
}

// clang-format off
const RetiredCurrencyRow retiredCurrencies[] = {
    {{"ATS", kli18n("Austrian Schilling"), "\u00D6S", 100, 0, 4}, "EUR", 1998, 12, 31, 10000, 137603},
    {{"DEM", kli18n("German Mark"), "DM", 100, 0, 4}, "EUR", 1998, 12, 31, 100000, 195583},
    {{"FRF", kli18n("French Franc"), "FF", 100, 0, 4}, "EUR", 1998, 12, 31, 100000, 655957},
    {{"ITL", kli18n("Italian Lira"), "\u20A4", 100, 0, 4}, "EUR", 1998, 12, 31, 100, 193627},
    {{"ESP", kli18n("Spanish Peseta"), nullptr, 100, 0, 4}, "EUR", 1998, 12, 31, 1000, 166386},
    {{"NLG", kli18n("Dutch Guilder"), nullptr, 100, 0, 4}, "EUR", 1998, 12, 31, 100000, 220371},
    {{"BEF", kli18n("Belgian Franc"), "Fr", 100, 0, 4}, "EUR", 1998, 12, 31, 10000, 403399},
    {{"LUF", kli18n("Luxembourg Franc"), "Fr", 100, 0, 4}, "EUR", 1998, 12, 31, 10000, 403399},
    {{"PTE", kli18n("Portuguese Escudo"), nullptr, 100, 0, 4}, "EUR", 1998, 12, 31, 1000, 200482},
    {{"IEP", kli18n("Irish Pound"), "\u00A3", 100, 0, 4}, "EUR", 1998, 12, 31, 1000000, 787564},
    {{"FIM", kli18n("Finnish Markka"), nullptr, 100, 0, 4}, "EUR", 1998, 12, 31, 100000, 594573},
    {{"GRD", kli18n("Greek Drachma"), "\u20AF", 100, 0, 4}, "EUR", 1998, 12, 31, 100, 34075},
    {{"BGL", kli18n("Bulgarian Lev"), "BGL", 100, 0, 4}, "BGN", 1999, 7, 5, 1, 1000},
    {{"ROL", kli18n("Romanian Leu"), "ROL", 100, 0, 4}, "RON", 2005, 6, 30, 1, 10000},
    {{"RUR", kli18n("Russian Ruble (old)"), "RUR", 100, 0, 4}, "RUB", 1998, 1, 1, 1, 1000},
    {{"SIT", kli18n("Slovenian Tolar"), "SIT", 100, 0, 4}, "EUR", 2006, 12, 31, 1, 23964},
    {{"TRL", kli18n("Turkish Lira (old)"), "TL", 100, 0, 4}, "TRY", 2004, 12, 31, 1, 1000000},
    {{"MTL", kli18n("Maltese Lira"), "MTL", 100, 0, 4}, "EUR", 2008, 1, 1, 429300, 1000000},
    {{"CYP", kli18n("Cyprus Pound"), "C\u00A3", 100, 0, 4}, "EUR", 2008, 1, 1, 585274, 1000000},
    {{"SKK", kli18n("Slovak Koruna"), "SKK", 100, 0, 4}, "EUR", 2008, 12, 31, 1000, 30126},
    {{"MZM", kli18n("Mozambique Metical"), "MT", 100, 0, 4}, "MZN", 2006, 7, 1, 1, 1000},
    {{"AZM", kli18n("Azerbaijani Manat"), "m.", 100, 0, 4}, "AZN", 2006, 1, 1, 1, 5000},
    {{"LTL", kli18n("Lithuanian Litas"), "Lt", 100, 0, 4}, "EUR", 2015, 1, 1, 100000, 345280},
    {{"BYR", kli18n("Belarusian Ruble (old)"), "BYR", 100, 0, 4}, "BYN", 2016, 7, 1, 1, 10000},
};

// Currencies listed without a successor or a rate. The order of the rows has no effect on the
// result, because availableCurrencyList sorts them by name. An id must not stand here and in
// retiredCurrencies as well, or the currency would be offered twice. XPF and HUF show why there
// are two fractions: 1 and 100 mean whole units in cash but hundredths in accounts.
const CurrencyRow currentCurrencies[] = {
    {"AFA", kli18n("Afghanistan Afghani"), nullptr, 100, 0, 4},
    {"ALL", kli18n("Albanian Lek"), nullptr, 100, 0, 4},
    {"ANG", kli18n("Netherland Antillian Guilder"), nullptr, 100, 0, 4},
    {"DZD", kli18n("Algerian Dinar"), nullptr, 100, 0, 4},
    {"ADF", kli18n("Andorran Franc"), nullptr, 100, 0, 4},
    {"ADP", kli18n("Andorran Peseta"), nullptr, 100, 0, 4},
    {"AOA", kli18n("Angolan Kwanza"), "Kz", 100, 0, 4},
    {"ARS", kli18n("Argentine Peso"), "$", 100, 0, 4},
    {"AWG", kli18n("Aruban Florin"), nullptr, 100, 0, 4},
    {"AUD", kli18n("Australian Dollar"), "$", 100, 0, 4},
    {"AZN", kli18n("Azerbaijani Manat"), "m.", 100, 0, 4},
    {"BSD", kli18n("Bahamian Dollar"), "$", 100, 0, 4},
    {"BHD", kli18n("Bahraini Dinar"), nullptr, 1000, 0, 4},
    {"BDT", kli18n("Bangladeshi Taka"), nullptr, 100, 0, 4},
    {"BBD", kli18n("Barbados Dollar"), "$", 100, 0, 4},
    {"BTC", kli18n("Bitcoin"), nullptr, 100, 0, 4},
    {"BYN", kli18n("Belarusian Ruble"), "Br", 100, 0, 4},
    {"BZD", kli18n("Belize Dollar"), "$", 100, 0, 4},
    {"BMD", kli18n("Bermudian Dollar"), "$", 100, 0, 4},
    {"BTN", kli18n("Bhutan Ngultrum"), nullptr, 100, 0, 4},
    {"BOB", kli18n("Bolivian Boliviano"), nullptr, 100, 0, 4},
    {"BAM", kli18n("Bosnian Convertible Mark"), nullptr, 100, 0, 4},
    {"BWP", kli18n("Botswana Pula"), nullptr, 100, 0, 4},
    {"BRL", kli18n("Brazilian Real"), "R$", 100, 0, 4},
    {"GBP", kli18n("British Pound"), "\u00A3", 100, 0, 4},
    {"BND", kli18n("Brunei Dollar"), "$", 100, 0, 4},
    {"BGN", kli18n("Bulgarian Lev (new)"), nullptr, 100, 0, 4},
    {"BIF", kli18n("Burundi Franc"), nullptr, 100, 0, 4},
    {"XAF", kli18n("CFA Franc BEAC"), nullptr, 100, 0, 4},
    {"XOF", kli18n("CFA Franc BCEAO"), nullptr, 100, 0, 4},
    {"XPF", kli18n("CFP Franc Pacifique"), "F", 1, 100, 4},
    {"KHR", kli18n("Cambodia Riel"), nullptr, 100, 0, 4},
    {"CAD", kli18n("Canadian Dollar"), "$", 100, 0, 4},
    {"CVE", kli18n("Cape Verde Escudo"), nullptr, 100, 0, 4},
    {"KYD", kli18n("Cayman Islands Dollar"), "$", 100, 0, 4},
    {"CLP", kli18n("Chilean Peso"), nullptr, 100, 0, 4},
    {"CNY", kli18n("Chinese Yuan Renminbi"), nullptr, 100, 0, 4},
    {"COP", kli18n("Colombian Peso"), nullptr, 100, 0, 4},
    {"KMF", kli18n("Comoros Franc"), nullptr, 100, 0, 4},
    {"CRC", kli18n("Costa Rican Colon"), "\u20A1", 100, 0, 4},
    {"HRK", kli18n("Croatian Kuna"), nullptr, 100, 0, 4},
    {"CUP", kli18n("Cuban Peso"), nullptr, 100, 0, 4},
    {"CUC", kli18n("Cuban Convertible Peso"), nullptr, 100, 0, 4},
    {"CZK", kli18n("Czech Koruna"), nullptr, 100, 0, 4},
    {"DKK", kli18n("Danish Krone"), "kr", 100, 0, 4},
    {"DJF", kli18n("Djibouti Franc"), nullptr, 100, 0, 4},
    {"DOP", kli18n("Dominican Peso"), nullptr, 100, 0, 4},
    {"XCD", kli18n("East Caribbean Dollar"), "$", 100, 0, 4},
    {"EGP", kli18n("Egyptian Pound"), "\u00A3", 100, 0, 4},
    {"SVC", kli18n("El Salvador Colon"), nullptr, 100, 0, 4},
    {"ERN", kli18n("Eritrean Nakfa"), nullptr, 100, 0, 4},
    {"EEK", kli18n("Estonian Kroon"), nullptr, 100, 0, 4},
    {"ETB", kli18n("Ethiopian Birr"), nullptr, 100, 0, 4},
    {"EUR", kli18n("Euro"), "\u20AC", 100, 0, 4},
    {"FKP", kli18n("Falkland Islands Pound"), "\u00A3", 100, 0, 4},
    {"FJD", kli18n("Fiji Dollar"), "$", 100, 0, 4},
    {"GMD", kli18n("Gambian Dalasi"), nullptr, 100, 0, 4},
    {"GEL", kli18n("Georgian Lari"), nullptr, 100, 0, 4},
    {"GHC", kli18n("Ghanaian Cedi"), nullptr, 100, 0, 4},
    {"GIP", kli18n("Gibraltar Pound"), "\u00A3", 100, 0, 4},
    {"GTQ", kli18n("Guatemalan Quetzal"), nullptr, 100, 0, 4},
    {"GWP", kli18n("Guinea-Bissau Peso"), nullptr, 100, 0, 4},
    {"GYD", kli18n("Guyanan Dollar"), "$", 100, 0, 4},
    {"HTG", kli18n("Haitian Gourde"), nullptr, 100, 0, 4},
    {"HNL", kli18n("Honduran Lempira"), nullptr, 100, 0, 4},
    {"HKD", kli18n("Hong Kong Dollar"), "$", 100, 0, 4},
    {"HUF", kli18n("Hungarian Forint"), nullptr, 1, 100, 4},
    {"ISK", kli18n("Iceland Krona"), nullptr, 100, 0, 4},
    {"INR", kli18n("Indian Rupee"), "\u20B9", 100, 0, 4},
    {"IDR", kli18n("Indonesian Rupiah"), nullptr, 1, 1, 10},
    {"IRR", kli18n("Iranian Rial"), nullptr, 1, 1, 4},
    {"IQD", kli18n("Iraqi Dinar"), nullptr, 1000, 0, 4},
    {"ILS", kli18n("Israeli New Shekel"), "\u20AA", 100, 0, 4},
    {"JMD", kli18n("Jamaican Dollar"), "$", 100, 0, 4},
    {"JPY", kli18n("Japanese Yen"), "\u00A5", 1, 1, 4},
    {"JOD", kli18n("Jordanian Dinar"), nullptr, 1000, 0, 4},
    {"KZT", kli18n("Kazakhstan Tenge"), nullptr, 100, 0, 4},
    {"KES", kli18n("Kenyan Shilling"), nullptr, 100, 0, 4},
    {"KWD", kli18n("Kuwaiti Dinar"), nullptr, 1000, 0, 4},
    {"KGS", kli18n("Kyrgyzstan Som"), nullptr, 100, 0, 4},
    {"LAK", kli18n("Laos Kip"), "\u20AD", 100, 0, 4},
    {"LVL", kli18n("Latvian Lats"), nullptr, 100, 0, 4},
    {"LBP", kli18n("Lebanese Pound"), "\u00A3", 100, 0, 4},
    {"LSL", kli18n("Lesotho Loti"), nullptr, 100, 0, 4},
    {"LRD", kli18n("Liberian Dollar"), "$", 100, 0, 4},
    {"LYD", kli18n("Libyan Dinar"), nullptr, 1000, 0, 4},
    {"MOP", kli18n("Macau Pataca"), nullptr, 100, 0, 4},
    {"MKD", kli18n("Macedonian Denar"), nullptr, 100, 0, 4},
    {"MGF", kli18n("Malagasy Franc"), nullptr, 500, 0, 4},
    {"MWK", kli18n("Malawi Kwacha"), nullptr, 100, 0, 4},
    {"MYR", kli18n("Malaysian Ringgit"), nullptr, 100, 0, 4},
    {"MVR", kli18n("Maldive Rufiyaa"), nullptr, 100, 0, 4},
    {"MLF", kli18n("Mali Republic Franc"), nullptr, 100, 0, 4},
    {"MRO", kli18n("Mauritanian Ouguiya"), nullptr, 5, 0, 4},
    {"MUR", kli18n("Mauritius Rupee"), nullptr, 100, 0, 4},
    {"MXN", kli18n("Mexican Peso"), "$", 100, 0, 4},
    {"MDL", kli18n("Moldavian Leu"), nullptr, 100, 0, 4},
    {"MNT", kli18n("Mongolian Tugrik"), "\u20AE", 100, 0, 4},
    {"MAD", kli18n("Moroccan Dirham"), nullptr, 100, 0, 4},
    {"MZN", kli18n("Mozambique Metical"), "MT", 100, 0, 4},
    {"MMK", kli18n("Myanmar Kyat"), nullptr, 100, 0, 4},
    {"NAD", kli18n("Namibian Dollar"), "$", 100, 0, 4},
    {"NPR", kli18n("Nepalese Rupee"), nullptr, 100, 0, 4},
    {"NZD", kli18n("New Zealand Dollar"), "$", 100, 0, 4},
    {"NIC", kli18n("Nicaraguan Cordoba Oro"), nullptr, 100, 0, 4},
    {"NGN", kli18n("Nigerian Naira"), "\u20A6", 100, 0, 4},
    {"KPW", kli18n("North Korean Won"), "\u20A9", 100, 0, 4},
    {"NOK", kli18n("Norwegian Kroner"), "kr", 100, 0, 4},
    {"OMR", kli18n("Omani Rial"), nullptr, 1000, 0, 4},
    {"PKR", kli18n("Pakistan Rupee"), nullptr, 100, 0, 4},
    {"PAB", kli18n("Panamanian Balboa"), nullptr, 100, 0, 4},
    {"PGK", kli18n("Papua New Guinea Kina"), nullptr, 100, 0, 4},
    {"PYG", kli18n("Paraguay Guarani"), nullptr, 100, 0, 4},
    {"PEN", kli18n("Peruvian Nuevo Sol"), nullptr, 100, 0, 4},
    {"PHP", kli18n("Philippine Peso"), "\u20B1", 100, 0, 4},
    {"PLN", kli18n("Polish Zloty"), nullptr, 100, 0, 4},
    {"QAR", kli18n("Qatari Rial"), nullptr, 100, 0, 4},
    {"RON", kli18n("Romanian Leu (new)"), nullptr, 100, 0, 4},
    {"RUB", kli18n("Russian Ruble"), nullptr, 100, 0, 4},
    {"RWF", kli18n("Rwanda Franc"), nullptr, 100, 0, 4},
    {"WST", kli18n("Samoan Tala"), nullptr, 100, 0, 4},
    {"STD", kli18n("Sao Tome and Principe Dobra"), nullptr, 100, 0, 4},
    {"SAR", kli18n("Saudi Riyal"), nullptr, 100, 0, 4},
    {"RSD", kli18n("Serbian Dinar"), nullptr, 100, 0, 4},
    {"SCR", kli18n("Seychelles Rupee"), nullptr, 100, 0, 4},
    {"SLL", kli18n("Sierra Leone Leone"), nullptr, 100, 0, 4},
    {"SGD", kli18n("Singapore Dollar"), "$", 100, 0, 4},
    {"SBD", kli18n("Solomon Islands Dollar"), "$", 100, 0, 4},
    {"SOS", kli18n("Somali Shilling"), nullptr, 100, 0, 4},
    {"ZAR", kli18n("South African Rand"), nullptr, 100, 0, 4},
    {"KRW", kli18n("South Korean Won"), "\u20A9", 1, 1, 4},
    {"LKR", kli18n("Sri Lanka Rupee"), nullptr, 100, 0, 4},
    {"SHP", kli18n("St. Helena Pound"), "\u00A3", 100, 0, 4},
    {"SDD", kli18n("Sudanese Dinar"), nullptr, 100, 0, 4},
    {"SRG", kli18n("Suriname Guilder"), nullptr, 100, 0, 4},
    {"SZL", kli18n("Swaziland Lilangeni"), nullptr, 100, 0, 4},
    {"SEK", kli18n("Swedish Krona"), nullptr, 100, 0, 4},
    {"CHF", kli18n("Swiss Franc"), "SFr", 100, 0, 4},
    {"SYP", kli18n("Syrian Pound"), "\u00A3", 100, 0, 4},
    {"TWD", kli18n("Taiwan Dollar"), "$", 100, 0, 4},
    {"TJS", kli18n("Tajikistan Somoni"), nullptr, 100, 0, 4},
    {"TZS", kli18n("Tanzanian Shilling"), nullptr, 100, 0, 4},
    {"THB", kli18n("Thai Baht"), "\u0E3F", 100, 0, 4},
    {"TOP", kli18n("Tongan Pa'anga"), nullptr, 100, 0, 4},
    {"TTD", kli18n("Trinidad and Tobago Dollar"), "$", 100, 0, 4},
    {"TND", kli18n("Tunisian Dinar"), nullptr, 1000, 0, 4},
    {"TRY", kli18n("Turkish Lira"), "\u20BA", 100, 0, 4},
    {"TMM", kli18n("Turkmenistan Manat"), nullptr, 100, 0, 4},
    {"USD", kli18n("US Dollar"), "$", 100, 0, 4},
    {"UGX", kli18n("Uganda Shilling"), nullptr, 100, 0, 4},
    {"UAH", kli18n("Ukraine Hryvnia"), nullptr, 100, 0, 4},
    {"CLF", kli18n("Unidad de Fometo"), nullptr, 100, 0, 4},
    {"AED", kli18n("United Arab Emirates Dirham"), nullptr, 100, 0, 4},
    {"UYU", kli18n("Uruguayan Peso"), nullptr, 100, 0, 4},
    {"UZS", kli18n("Uzbekistani Sum"), nullptr, 100, 0, 4},
    {"VUV", kli18n("Vanuatu Vatu"), nullptr, 100, 0, 4},
    {"VEB", kli18n("Venezuelan Bolivar"), nullptr, 100, 0, 4},
    {"VND", kli18n("Vietnamese Dong"), "\u20AB", 100, 0, 4},
    {"ZMK", kli18n("Zambian Kwacha"), nullptr, 100, 0, 4},
    {"ZWD", kli18n("Zimbabwe Dollar"), "$", 100, 0, 4},
};

// Kept apart from the currencies because these rows go to the end of the list unsorted, so the
// order here is the order the user of the list gets. Both fractions are 1000000, which allows
// quantities down to 0.000001 in accounts.
const CurrencyRow preciousMetals[] = {
    {"XAU", kli18n("Gold"), nullptr, 1000000, 1000000, 4},
    {"XPD", kli18n("Palladium"), nullptr, 1000000, 1000000, 4},
    {"XPT", kli18n("Platinum"), nullptr, 1000000, 1000000, 4},
    {"XAG", kli18n("Silver"), nullptr, 1000000, 1000000, 4},
};
// clang-format on
}

// Pairs each retired currency with the price that converts it into its successor. The map is built
// anew for each call, so the caller gets its own copy with names in the language in use. Its order
// comes from comparing the securities and not from the table.
QMap<CorvaniSecurity, CorvaniPrice> CorvaniFile::ancientCurrencies() const
{
    QMap<CorvaniSecurity, CorvaniPrice> result;
    for (const RetiredCurrencyRow &row : retiredCurrencies) {
        const CorvaniSecurity currency = currencyRecord(row.currency);
        // insert() replaces the value of an equal key, so two rows for the same currency would
        // leave a single entry with the later rate. The price runs from the retired currency to
        // the successor; the fraction in the row has to be given in that direction.
        result.insert(currency,
                      CorvaniPrice(currency.id(),
                                   QString::fromLatin1(row.successor),
                                   QDate(row.year, row.month, row.day),
                                   CorvaniMoney(row.numerator, static_cast<unsigned int>(row.denominator)),
                                   QStringLiteral("Zorvek")));
    }
    return result;
}

// Works in three steps whose order shapes the result: current and retired currencies are
// collected, these are sorted together by name, and the metals are added behind them.
QList<CorvaniSecurity> CorvaniFile::availableCurrencyList() const
{
    QList<CorvaniSecurity> result;
    // Makes room for the rows of all three tables at once, so the appends below need not move the
    // list. The sum is of type size_t and is converted to int for reserve().
    result.reserve(int(std::size(currentCurrencies) + std::size(retiredCurrencies) + std::size(preciousMetals)));
    for (const CurrencyRow &row : currentCurrencies) {
        result.append(currencyRecord(row));
    }
    // Takes the securities from the map and leaves the prices aside. The order in which keys()
    // delivers them does not matter, since the sort follows.
    result.append(ancientCurrencies().keys());

    // By code unit, not by locale: the list reads the same in every locale.
    std::sort(result.begin(), result.end(), [](const CorvaniSecurity &a, const CorvaniSecurity &b) {
        // Capitals come before small letters, so "US Dollar" stands ahead of "Uganda Shilling".
        // Some names are shared by an old and a new currency, such as "Azerbaijani Manat" for AZM
        // and AZN or "Mozambique Metical" for MZM and MZN. These compare as equal, and std::sort
        // promises no order between them, so callers should tell them apart by id and not by
        // position.
        return a.name().compare(b.name(), Qt::CaseSensitive) < 0;
    });

    // Has to stay after the sort. Added before it, gold would end up among the currencies starting
    // with G instead of in the closing group of metals.
    for (const CurrencyRow &row : preciousMetals) {
        result.append(currencyRecord(row));
    }
    return result;
}
