/*
    The request numbers that callers pass as the data type to the bank-data
    provider registered as "ibanbicdata". Header only, so that the core and the
    widgets can name the requests without linking anything for it.

    provideData() takes a plain uint; convert with static_cast<uint>(...).
    The numbers are part of the contract with provider plug-ins built
    elsewhere: never renumber them. 1, 2 and 5 are not used.
*/

#ifndef IBANBICDATATYPE_H
#define IBANBICDATATYPE_H

enum class IbanBicDataType : unsigned int {
    /// Country code in; the IBAN length of that country less 4 out (int).
    IbanLengthByCountry = 0,
    /// IBAN in; the BIC of its bank out (string).
    BicByIban = 3,
    /// BIC in; the institution's name out (string).
    InstitutionNameByBic = 4,
    /// IBAN in; the national bank code contained in it out (string).
    LocalBankCodeByIban = 6,
    /// 11-character upper-case BIC in; 0 allocated, 1 not allocated (int).
    BicAllocated = 7,
    /// Empty string in; a QAbstractItemModel* of known BICs out, or any
    /// variant that holds no item model when there is none.
    BicModel = 8,
};

#endif
