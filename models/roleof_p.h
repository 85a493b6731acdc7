/*
    The item data role number of the models' role enumerators.
*/

#ifndef ROLEOF_P_H
#define ROLEOF_P_H

template<typename Role>
constexpr int roleOf(Role role)
{
    return static_cast<int>(role);
}

#endif
