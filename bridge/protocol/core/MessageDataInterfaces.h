#pragma once

// Data mix-ins of the matrix message classes: the parameters of a request
// that its answer needs to read its body. Plain data with inline accessors,
// no virtual operations; KeltoMessage::Synchronize copies them (all but the
// ones marked "not copied") from a sent request into its answer.

#include "core/IUsesFunctionIndex.h"
#include "core/MachineType.h"
#include "core/Property.h"
#include <cstdint>

// Declared here so that the core needs no header of the protocol model; the
// definitions themselves live with the model.
namespace IntercomDefinitions {
enum class FunctionType : uint8_t;
enum class AlphaSize : uint8_t;
}

// A mix-in holding one plain value with its unset value.
#define KELTO_VALUE_MIXIN(Mixin, Type, Name, Unset)          \
    class Mixin {                                            \
    public:                                                  \
        Type Get##Name() const { return name##Name##_; }     \
        void Set##Name(Type value) { name##Name##_ = value; } \
                                                             \
    private:                                                 \
        Type name##Name##_ = static_cast<Type>(Unset);       \
    };

// A mix-in holding one value with an is-set flag; assigning sets it.
#define KELTO_PROPERTY_MIXIN(Mixin, Type, Name, Unset)                              \
    class Mixin {                                                                   \
    public:                                                                         \
        Type Get##Name() const { return name##Name##_.GetValue(); }                 \
        void Set##Name(Type value) { name##Name##_ = value; }                       \
        bool Is##Name##Set() const { return name##Name##_.IsSet(); }                \
        const Property<Type>& Get##Name##Property() const { return name##Name##_; } \
        Property<Type>& Get##Name##Property() { return name##Name##_; }             \
                                                                                    \
    private:                                                                        \
        Property<Type> name##Name##_{static_cast<Type>(Unset)};                     \
    };

// Copied by Synchronize.
KELTO_VALUE_MIXIN(ICanRequestNextRange, bool, RequestNextRange, false)
KELTO_VALUE_MIXIN(IUsesAlphaSize, IntercomDefinitions::AlphaSize, AlphaSize, 0)
KELTO_PROPERTY_MIXIN(IUsesCloudFrameStartingPortIndex, uint16_t, CloudFrameStartingPortIndex, 0)
KELTO_VALUE_MIXIN(IUsesDIMIndex, uint16_t, DIMIndex, 0xFFFF)
KELTO_VALUE_MIXIN(IUsesFunctionType, IntercomDefinitions::FunctionType, FunctionType, 0xFF)
KELTO_VALUE_MIXIN(IUsesFrameIndex, uint8_t, FrameIndex, 0xFF)
// IUsesFunctionIndex (16-bit index with is-set flag) is shared with the
// protocol model records: core/IUsesFunctionIndex.h.
KELTO_VALUE_MIXIN(IUsesKeyAssignmentFunctionType, IntercomDefinitions::FunctionType, KeyAssignmentFunctionType, 0xFF)
KELTO_VALUE_MIXIN(IUsesMachineType, Kelto::MachineDefinitions::MachineType, MachineType, 0xFFFFFFFF)
KELTO_PROPERTY_MIXIN(IUsesMatrixIndex, uint8_t, MatrixIndex, 0)
KELTO_VALUE_MIXIN(IUsesKeyCount, uint16_t, KeyCount, 0xFFFF)
KELTO_VALUE_MIXIN(IUsesKeypanelCount, uint8_t, KeypanelCount, 0xFF)
KELTO_PROPERTY_MIXIN(IUsesMIRELIndex, uint8_t, MIRELIndex, 0)
KELTO_PROPERTY_MIXIN(IUsesMIRELMode, uint8_t, MIRELMode, 3)
KELTO_VALUE_MIXIN(IUsesPageCount, uint8_t, PageCount, 0xFF)
KELTO_VALUE_MIXIN(IUsesPageIndex, uint8_t, PageIndex, 0xFF)
KELTO_VALUE_MIXIN(IUsesPortNumber, uint16_t, PortNumber, 0xFFFF)
KELTO_PROPERTY_MIXIN(IUsesTAV19Index, uint16_t, TAV19Index, 0)
KELTO_PROPERTY_MIXIN(IUsesTAVMode, uint8_t, TAVMode, 2)
KELTO_VALUE_MIXIN(IUsesTAV19KeyCount, uint8_t, TAV19KeyCount, 0xFF)
KELTO_VALUE_MIXIN(IUsesTAV19PageCount, uint8_t, TAV19PageCount, 0xFF)
KELTO_VALUE_MIXIN(IUsesTAV19PanelCount, uint8_t, TAV19PanelCount, 0xFF)
KELTO_PROPERTY_MIXIN(IUsesKORV5Index, uint16_t, KORV5Index, 0)
KELTO_PROPERTY_MIXIN(IUsesKORV5Mode, uint8_t, KORV5Mode, 2)
KELTO_VALUE_MIXIN(IUsesKORV5KeyCount, uint8_t, KORV5KeyCount, 0xFF)
KELTO_VALUE_MIXIN(IUsesKORV5PageCount, uint8_t, KORV5PageCount, 0xFF)
KELTO_VALUE_MIXIN(IUsesKORV5PanelCount, uint8_t, KORV5PanelCount, 0xFF)
KELTO_VALUE_MIXIN(IUsesTAV4186KeyCount, uint8_t, TAV4186KeyCount, 0xFF)
KELTO_VALUE_MIXIN(IUsesTAV4186PageCount, uint8_t, TAV4186PageCount, 0xFF)
KELTO_VALUE_MIXIN(IUsesTAV4186PanelCount, uint8_t, TAV4186PanelCount, 0xFF)

// Not copied by Synchronize.
KELTO_VALUE_MIXIN(IUsesKeypanelIndex, uint8_t, KeypanelIndex, 0xFF)
KELTO_VALUE_MIXIN(IUsesKeyIndex, uint8_t, KeyIndex, 0xFF)
KELTO_VALUE_MIXIN(IUsesPortCount, uint16_t, PortCount, 0)
KELTO_VALUE_MIXIN(IUsesCorePortCount, uint16_t, CorePortCount, 0)
KELTO_VALUE_MIXIN(IUsesTalkLevelCount, uint16_t, TalkLevelCount, 0xFFFF)
KELTO_VALUE_MIXIN(IUsesListenLevelCount, uint16_t, ListenLevelCount, 0xFFFF)

#undef KELTO_VALUE_MIXIN
#undef KELTO_PROPERTY_MIXIN

// The matrix, function type and number of one function.
class IUsesFunctionAddress : public IUsesMatrixIndex, public IUsesFunctionType, public IUsesFunctionIndex {};

// Unset values of a range that no named range gives values of its own.
template <typename Start, typename Count>
struct RangeUnsetValues {
    static constexpr Start start = Start();
    static constexpr Count count = Count();
};

template <>
struct RangeUnsetValues<unsigned char, unsigned short> {
    static constexpr unsigned char start = 0xFF;
    static constexpr unsigned short count = 0xFFFF;
};

// A span of items (ports, functions, pages, ...) asked for in one request.
// Copied by Synchronize through the four instances used below; a named range
// derives one of them and gives its own unset values.
template <typename Start, typename Count>
class IUsesRange {
public:
    IUsesRange() = default;
    IUsesRange(Start start, Count count) : rangeStart_(start), rangeCount_(count) {}

    Start GetRangeStart() const { return rangeStart_; }
    Count GetRangeCount() const { return rangeCount_; }
    void SetRangeStart(Start start) { rangeStart_ = start; }
    void SetRangeCount(Count count) { rangeCount_ = count; }
    void SetRange(Start start, Count count)
    {
        rangeStart_ = start;
        rangeCount_ = count;
    }

private:
    Start rangeStart_ = RangeUnsetValues<Start, Count>::start;
    Count rangeCount_ = RangeUnsetValues<Start, Count>::count;
};

#define KELTO_NAMED_RANGE(Name, Start, Count, UnsetStart, UnsetCount)                                   \
    class Name : public IUsesRange<Start, Count> {                                                      \
    public:                                                                                             \
        Name() : IUsesRange<Start, Count>(static_cast<Start>(UnsetStart), static_cast<Count>(UnsetCount)) {} \
        Name(Start start, Count count) : IUsesRange<Start, Count>(start, count) {}                      \
    };

KELTO_NAMED_RANGE(IUsesPortRange, unsigned short, unsigned short, 0xFFFF, 0xFFFF)
KELTO_NAMED_RANGE(IUsesFunctionRange, unsigned short, unsigned short, 0, 0)
KELTO_NAMED_RANGE(IUsesMatrixRange, unsigned short, unsigned short, 0xFFFF, 0xFFFF)
KELTO_NAMED_RANGE(IUsesTAVRange, unsigned short, unsigned short, 0xFFFF, 0xFFFF)
KELTO_NAMED_RANGE(IUsesKORV5Range, unsigned short, unsigned short, 0xFFFF, 0xFFFF)
KELTO_NAMED_RANGE(IUsesPageRange, unsigned char, unsigned char, 0xFF, 0xFF)
KELTO_NAMED_RANGE(IUsesKeyRange, unsigned char, unsigned char, 0xFF, 0xFF)
KELTO_NAMED_RANGE(IUsesMIRELRange, unsigned char, unsigned char, 0xFF, 0xFF)

#undef KELTO_NAMED_RANGE

// First function type and the end (exclusive) of a span of function types;
// 0xFF in either means unset. Not copied by Synchronize.
class IUsesFunctionTypeRange {
public:
    IUsesFunctionTypeRange() = default;
    IUsesFunctionTypeRange(IntercomDefinitions::FunctionType first, IntercomDefinitions::FunctionType end)
        : firstFunctionType_(first), endFunctionType_(end)
    {
    }

    IntercomDefinitions::FunctionType GetFirstFunctionType() const { return firstFunctionType_; }
    IntercomDefinitions::FunctionType GetEndFunctionType() const { return endFunctionType_; }
    void SetFunctionTypeRange(IntercomDefinitions::FunctionType first, IntercomDefinitions::FunctionType end)
    {
        firstFunctionType_ = first;
        endFunctionType_ = end;
    }

private:
    IntercomDefinitions::FunctionType firstFunctionType_ = static_cast<IntercomDefinitions::FunctionType>(0xFF); // not set
    IntercomDefinitions::FunctionType endFunctionType_ = static_cast<IntercomDefinitions::FunctionType>(0xFF); // not set
};
