#pragma once
// Numbers of the catalogue messages (model/messages.h) by what they say. The numbers are the
// catalogue's keys; the texts stay in the catalogue.
#include <cstdint>

namespace tovran {

enum class MessageNumber : std::int16_t {
    // A load table's span cell holds no whole span number from 1 on.
    SpanNumberNotPositive = 102,

    // Uniform loads.
    UniformRowGap = 112,           // an empty row above a filled one
    UniformSpanTwice = 114,        // two loads on one span
    UniformSpanBeyondCount = 116,  // span number above the span count
    UniformNoLoad = 120,           // |q| below the smallest load

    // Trapezoidal loads.
    TrapezoidSpanBeyondCount = 137,
    TrapezoidStartOutsideSpan = 138,  // x1 beyond the span or before its start
    TrapezoidEndBeforeStart = 140,    // x2 < x1
    TrapezoidNoLength = 142,          // x2 = x1 (or shorter than the shortest load)
    TrapezoidEndAtZero = 144,         // x2 below the shortest load
    TrapezoidEndBeyondSpan = 146,     // x2 > L
    TrapezoidOverlap = 148,           // two loads on one span overlap
    TrapezoidNoLoad = 150,            // |q1| and |q2| below the smallest load
    TrapezoidMixedSigns = 152,        // one value positive, the other negative

    // Point loads.
    PointSpanBeyondCount = 163,
    PointOutsideSpan = 168,   // x beyond the span or before its start
    PointOnSupport = 170,     // at a supported end of the span
    PointNoLoad = 172,        // the P cell is empty
    PointSamePosition = 174,  // two loads at the same point of one span

    // Concentrated moments.
    MomentSpanBeyondCount = 184,
    MomentOutsideSpan = 188,      // x beyond the span or before its start
    MomentNoLoad = 190,           // M is (nearly) zero
    MomentSamePosition = 192,     // two moments at the same point of one span
    MomentsAcrossSupport = 194,   // at the end of one span and the start of the next
    MomentOnFixedSupport = 196,   // at a fixed end of the beam

    // The recalculation.
    CalculationBlocked = 500,  // the input is missing or the beam is unstable: nothing is computed

    // Saving and opening a project.
    LinkNotFollowed = 702,  // the name is a link another user put in a shared folder: not saved
    LinkNotOpened = 703,    // the same link met by an open: not opened
};

constexpr std::int16_t Message_number(MessageNumber n) { return static_cast<std::int16_t>(n); }

}  // namespace tovran
