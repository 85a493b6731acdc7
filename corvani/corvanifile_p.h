#ifndef CORVANIFILE_P_H
#define CORVANIFILE_P_H

#include "corvanibalancecache.h"
#include "corvanisecurity.h"

class CorvaniStorageMgr;

class CorvaniFilePrivate
{
public:
    /// Throws "No storage object attached to CorvaniFile" while no storage
    /// manager is attached.
    void requireStorage() const;

    /// The attached storage manager, or null.
    CorvaniStorageMgr *storage = nullptr;
    /// The base currency once read; empty until then.
    CorvaniSecurity baseCurrency;
    /// Balances by account and exact date.
    CorvaniBalanceCache balanceCache;
};

#endif
