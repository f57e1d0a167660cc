#pragma once
// Arrays of the model are indexed from 1 like the spans, nodes and rows they hold: Arr<T, 5>
// holds elements 0..5, so per-span data is indexed by span number 1..5 and element 0 stays unused.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tovran {

template <class T, std::size_t Upper>
using Arr = std::array<T, Upper + 1>;

// An array whose every element starts as VALUE.
template <class T, std::size_t Upper>
constexpr Arr<T, Upper> Filled(T value) {
    Arr<T, Upper> a{};
    a.fill(value);
    return a;
}

template <class T, std::size_t Upper1, std::size_t Upper2>
using Arr2 = std::array<std::array<T, Upper2 + 1>, Upper1 + 1>;

template <class T, std::size_t U1, std::size_t U2, std::size_t U3>
using Arr3 = std::array<std::array<std::array<T, U3 + 1>, U2 + 1>, U1 + 1>;

// An index of the model's arrays (numbers, nodes and stations are 16-bit signed in the model).
constexpr std::size_t uz(int i) { return static_cast<std::size_t>(i); }

using flag = std::int16_t;  // -1 set, 0 clear
constexpr flag kTrue = -1;
constexpr flag kFalse = 0;

}  // namespace tovran
