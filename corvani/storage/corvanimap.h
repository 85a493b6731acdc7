/*
    The journaled container of the storage manager: a sorted map whose every
    change inside a storage transaction is recorded as an undoable action, so
    that the whole transaction can be kept (commit) or undone (rollback).

    The map is held, not inherited: reading works like a const QMap, while
    the only ways to change the content are the journaled insert, modify,
    remove and update, and the assignment of a whole map outside a
    transaction. The container cannot be copied; its journal belongs to it.

    A transaction journals at most one action per key: the first change of
    a key saves what the key held before the transaction, and later changes
    of the same key are written straight into the map. An index of the keys
    already journaled keeps each write at a constant number of lookups. A
    key that was absent and is inserted needs no entry there until a later
    write meets it present: such inserts, the bulk of loading and adding,
    are indexed only when the first write to a present key asks, so a
    transaction that only adds keeps no index at all.
*/

#ifndef CORVANIMAP_H
#define CORVANIMAP_H

#include "corvaniexception.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

/**
 * Told of every change of a CorvaniMap's content, including the changes
 * that undo journaled actions, so that an index kept beside the map stays
 * exact whatever happens to the journal.
 */
template<class Key, class T>
class CorvaniMapObserver
{
public:
    virtual ~CorvaniMapObserver() = default;

    /**
     * The entry of @p key changes: @p before is the value it held (null
     * when the key was absent), @p after the value it holds afterwards
     * (null when the key is removed). The container may already hold
     * either; an observer must not read the container. Must not throw.
     */
    virtual void entryChanging(const Key &key, const T *before, const T *after) = 0;

    /// The whole content was replaced by @p content.
    virtual void contentReplaced(const QMap<Key, T> &content) = 0;
};

/// Passes every change on to several observers, in the order they were
/// added.
template<class Key, class T>
class CorvaniMapObserverList : public CorvaniMapObserver<Key, T>
{
public:
    /// @p observer is not owned.
    void add(CorvaniMapObserver<Key, T> *observer)
    {
        m_observers.push_back(observer);
    }

    void entryChanging(const Key &key, const T *before, const T *after) override
    {
        for (CorvaniMapObserver<Key, T> *observer : m_observers) {
            observer->entryChanging(key, before, after);
        }
    }
    void contentReplaced(const QMap<Key, T> &content) override
    {
        for (CorvaniMapObserver<Key, T> *observer : m_observers) {
            observer->contentReplaced(content);
        }
    }

private:
    std::vector<CorvaniMapObserver<Key, T> *> m_observers;
};

template<class Key, class T>
class CorvaniMap
{
public:
    using const_iterator = typename QMap<Key, T>::const_iterator;
    using Observer = CorvaniMapObserver<Key, T>;

    CorvaniMap() = default;
    /// Pending actions are discarded without being undone.
    ~CorvaniMap() = default;

    CorvaniMap(const CorvaniMap &) = delete;
    CorvaniMap &operator=(const CorvaniMap &) = delete;

    /// Replaces the whole content, sharing @p map's data. Throws while a
    /// transaction is open.
    CorvaniMap &operator=(const QMap<Key, T> &map)
    {
        if (!m_journal.empty()) {
            throw CORVANIEXCEPTION("Cannot assign whole container during transaction");
        }
        m_map = map;
        if (m_observer) {
            m_observer->contentReplaced(m_map);
        }
        return *this;
    }

    /// Watches the content; @p observer is not owned and may be null.
    void setObserver(Observer *observer)
    {
        m_observer = observer;
    }

    // --- the journal ---------------------------------------------------

    /// Opens (or nests) a transaction; a rollback puts @p counter back to
    /// its present value.
    void startTransaction(quint64 *counter = nullptr)
    {
        append(JournalEntry{std::make_unique<CorvaniMapStart>(this, counter), Key(), false});
    }

    /// Keeps every change. True when anything besides one start marker was
    /// recorded.
    bool commitTransaction()
    {
        if (m_journal.empty()) {
            throw CORVANIEXCEPTION("No transaction started to commit changes");
        }
        const bool changed = m_journal.size() > 1;
        while (!m_journal.empty()) {
            m_journal.pop_back();
        }
        endJournal();
        return changed;
    }

    /// Undoes every change, newest first, and restores the counters.
    void rollbackTransaction()
    {
        if (m_journal.empty()) {
            throw CORVANIEXCEPTION("No transaction started to rollback changes");
        }
        while (!m_journal.empty()) {
            JournalEntry entry = std::move(m_journal.back());
            m_journal.pop_back();
            if (entry.action) {
                entry.action->undo();
            } else {
                // The key was absent.
                removeDirect(entry.key);
            }
        }
        endJournal();
    }

    /// Whether a transaction is open.
    bool inTransaction() const
    {
        return !m_journal.empty();
    }

    /// Number of journal entries, start markers included.
    int journalSize() const
    {
        return static_cast<int>(m_journal.size());
    }

    // --- journaled changes ----------------------------------------------

    /// Writes @p value under @p key, adding the key or replacing its value.
    void insert(const Key &key, const T &value)
    {
        if (m_journal.empty()) {
            throw CORVANIEXCEPTION("No transaction started to insert new element into container");
        }
        // One search serves the test and the write.
        auto it = m_map.lowerBound(key);
        const bool present = it != m_map.end() && !(key < it.key());
        if (present) {
            if (!isJournaled(key)) {
                // The old value must come back on rollback.
                push(key, new CorvaniMapModify(this, key, it.value()));
            }
        } else if (!m_journaledKeys.contains(key)) {
            pushFreshInsert(key);
        }
        if (m_observer) {
            m_observer->entryChanging(key, present ? &it.value() : nullptr, &value);
        }
        if (present) {
            it.value() = value;
        } else {
            m_map.insert(typename QMap<Key, T>::const_iterator(it), key, value);
        }
    }

    /// Replaces the value under @p key, which must be present.
    void modify(const Key &key, const T &value)
    {
        if (m_journal.empty()) {
            throw CORVANIEXCEPTION("No transaction started to modify element in container");
        }
        const auto it = m_map.find(key);
        if (it == m_map.end()) {
            throw CORVANIEXCEPTION("Cannot modify an element that is not in the container");
        }
        if (!isJournaled(key)) {
            push(key, new CorvaniMapModify(this, key, it.value()));
        }
        if (m_observer) {
            m_observer->entryChanging(key, &it.value(), &value);
        }
        it.value() = value;
    }

    /// Removes @p key, which must be present.
    void remove(const Key &key)
    {
        if (m_journal.empty()) {
            throw CORVANIEXCEPTION("No transaction started to remove element from container");
        }
        const auto it = m_map.find(key);
        if (it == m_map.end()) {
            throw CORVANIEXCEPTION("Cannot remove an element that is not in the container");
        }
        if (!isJournaled(key)) {
            push(key, new CorvaniMapRemove(this, key, it.value()));
        }
        if (m_observer) {
            m_observer->entryChanging(key, &it.value(), nullptr);
        }
        m_map.erase(it);
    }

    /**
     * Changes the value under @p key in place through @p change (called
     * with a T&), adding a default value first when the key is absent. The
     * first change of a key in a transaction saves the old value like
     * insert or modify; later ones touch only the stored value, so a large
     * value shared with nothing else is not copied again.
     */
    template<class Change>
    void update(const Key &key, Change &&change)
    {
        if (m_journal.empty()) {
            throw CORVANIEXCEPTION("No transaction started to modify element in container");
        }
        auto it = m_map.find(key);
        const bool present = it != m_map.end();
        if (present) {
            if (!isJournaled(key)) {
                push(key, new CorvaniMapModify(this, key, it.value()));
            }
        } else if (!m_journaledKeys.contains(key)) {
            pushFreshInsert(key);
        }
        if (!present) {
            it = m_map.insert(key, T());
        }
        if (m_observer) {
            // The value is changed where it is stored; the observer sees a
            // copy of what it was.
            const T before = it.value();
            try {
                change(it.value());
            } catch (...) {
                // Whatever the change left is what the observer must know.
                m_observer->entryChanging(key, present ? &before : nullptr, &it.value());
                throw;
            }
            m_observer->entryChanging(key, present ? &before : nullptr, &it.value());
            return;
        }
        change(it.value());
    }

    /**
     * Changes the value under the present @p key in place through @p
     * change, journaled like modify, for a change that leaves alone every
     * part of the value that the observer looks at (such as an account's
     * balance, which no index of accounts holds): the observer is not told,
     * so the value is not copied for it.
     */
    template<class Change>
    void updateUnobserved(const Key &key, Change &&change)
    {
        if (m_journal.empty()) {
            throw CORVANIEXCEPTION("No transaction started to modify element in container");
        }
        const auto it = m_map.find(key);
        if (it == m_map.end()) {
            throw CORVANIEXCEPTION("Cannot modify an element that is not in the container");
        }
        if (!isJournaled(key)) {
            push(key, new CorvaniMapModify(this, key, it.value()));
        }
        change(it.value());
    }

    // --- reading, as on a const QMap -----------------------------------

    const_iterator begin() const
    {
        return m_map.constBegin();
    }
    const_iterator end() const
    {
        return m_map.constEnd();
    }
    const_iterator constBegin() const
    {
        return m_map.constBegin();
    }
    const_iterator constEnd() const
    {
        return m_map.constEnd();
    }
    const_iterator find(const Key &key) const
    {
        return m_map.constFind(key);
    }
    const_iterator constFind(const Key &key) const
    {
        return m_map.constFind(key);
    }
    const_iterator lowerBound(const Key &key) const
    {
        return m_map.lowerBound(key);
    }
    const_iterator upperBound(const Key &key) const
    {
        return m_map.upperBound(key);
    }
    bool contains(const Key &key) const
    {
        return m_map.contains(key);
    }
    T value(const Key &key, const T &defaultValue = T()) const
    {
        return m_map.value(key, defaultValue);
    }
    int count() const
    {
        return m_map.count();
    }
    int size() const
    {
        return m_map.size();
    }
    bool isEmpty() const
    {
        return m_map.isEmpty();
    }
    QList<Key> keys() const
    {
        return m_map.keys();
    }
    QList<T> values() const
    {
        return m_map.values();
    }
    /// A copy of the content; it shares the data until either side changes.
    QMap<Key, T> toMap() const
    {
        return m_map;
    }

private:
    /// One undoable change, or a start marker. Only the actions that put
    /// a value back keep one.
    class CorvaniMapAction
    {
    public:
        CorvaniMapAction(CorvaniMap *container, const Key &key)
            : m_container(container)
            , m_key(key)
        {
        }
        virtual ~CorvaniMapAction() = default;
        virtual void undo() = 0;

    protected:
        CorvaniMap *m_container;
        Key m_key;
    };

    class CorvaniMapStart : public CorvaniMapAction
    {
    public:
        CorvaniMapStart(CorvaniMap *container, quint64 *counter)
            : CorvaniMapAction(container, Key())
            , m_counter(counter)
            , m_savedCounter(counter ? *counter : 0)
        {
        }
        void undo() override
        {
            if (m_counter) {
                *m_counter = m_savedCounter;
            }
        }

    private:
        quint64 *m_counter;
        quint64 m_savedCounter;
    };

    /*
        One entry of the journal: an action, or the insert of a key that was
        absent. Undoing such an insert only removes the key, so it is kept
        as the key alone, without an object of its own: adding many records
        costs no allocation per record in the journal.
    */
    struct JournalEntry {
        std::unique_ptr<CorvaniMapAction> action; ///< null for an insert
        Key key; ///< of an insert
        /// An insert that the index of journaled keys does not hold yet.
        bool unindexed;
    };

    /// The key held a value; undo writes it back.
    class CorvaniMapRestore : public CorvaniMapAction
    {
    public:
        CorvaniMapRestore(CorvaniMap *container, const Key &key, const T &value)
            : CorvaniMapAction(container, key)
            , m_value(value)
        {
        }
        void undo() override
        {
            this->m_container->setDirect(this->m_key, m_value);
        }

    private:
        T m_value;
    };

    /// A value replaced by modify, or by insert or update of a present key.
    using CorvaniMapModify = CorvaniMapRestore;
    /// A value removed.
    using CorvaniMapRemove = CorvaniMapRestore;

    // A large transaction's journal and index are not kept for the next.
    void endJournal()
    {
        m_journaledKeys.clear();
        m_unindexedFrom = 0;
        m_unindexed = 0;
        if (m_journal.capacity() > 1024) {
            std::vector<JournalEntry>().swap(m_journal);
        }
    }

    /// Whether a write to the present @p key finds it journaled already;
    /// takes the inserts not indexed yet into the index first.
    bool isJournaled(const Key &key)
    {
        if (m_unindexed > 0) {
            m_journaledKeys.reserve(m_journaledKeys.size() + int(m_unindexed));
            for (std::size_t i = m_unindexedFrom; i < m_journal.size(); ++i) {
                JournalEntry &entry = m_journal[i];
                if (entry.unindexed) {
                    m_journaledKeys.insert(entry.key);
                    entry.unindexed = false;
                }
            }
            m_unindexed = 0;
        }
        m_unindexedFrom = m_journal.size();
        return m_journaledKeys.contains(key);
    }

    // Records the first action for key. Undoing an action restores the key
    // whatever state it is in, so the action is safe to keep even when
    // writing the change fails afterwards.
    void push(const Key &key, CorvaniMapAction *action)
    {
        append(JournalEntry{std::unique_ptr<CorvaniMapAction>(action), Key(), false});
        m_journaledKeys.insert(key);
    }

    /// The insert of a key that is absent and not journaled, left out of the
    /// index until a write to a present key needs it.
    void pushFreshInsert(const Key &key)
    {
        append(JournalEntry{nullptr, key, true});
        ++m_unindexed;
    }

    void append(JournalEntry &&entry)
    {
        if (m_journal.size() == m_journal.capacity()) {
            m_journal.reserve(qMax<std::size_t>(16, 2 * m_journal.capacity()));
        }
        m_journal.push_back(std::move(entry));
    }

    void setDirect(const Key &key, const T &value)
    {
        auto it = m_map.lowerBound(key);
        const bool present = it != m_map.end() && !(key < it.key());
        if (m_observer) {
            m_observer->entryChanging(key, present ? &it.value() : nullptr, &value);
        }
        if (present) {
            it.value() = value;
        } else {
            m_map.insert(typename QMap<Key, T>::const_iterator(it), key, value);
        }
    }

    void removeDirect(const Key &key)
    {
        const auto it = m_map.find(key);
        if (it == m_map.end()) {
            return;
        }
        if (m_observer) {
            m_observer->entryChanging(key, &it.value(), nullptr);
        }
        m_map.erase(it);
    }

    QMap<Key, T> m_map;
    std::vector<JournalEntry> m_journal;
    /// Keys journaled in the open transaction, but for m_unindexed inserts
    /// at or after m_unindexedFrom in the journal.
    QSet<Key> m_journaledKeys;
    std::size_t m_unindexedFrom = 0;
    std::size_t m_unindexed = 0;
    Observer *m_observer = nullptr;
};

#endif
