/*
 * Swaps the allocation hooks of the argument slots for ones that fail on cue and checks what the
 * tokenizer then stores. The fixture keeps the hooks it found and puts them back after each test,
 * since they are global and would carry over into later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "args/arg_slots.h"
#include "fresh_program_state.h"

namespace {

// Hands out blocks from the C heap while allocations are left, then fails.
int allocationsLeft = 0;

void* AllocateUntilExhausted(std::size_t size) {
    if (allocationsLeft == 0) {
        return nullptr;
    }
    --allocationsLeft;
    return std::malloc(size);
}

void* NeverGrow(void*, std::size_t) {
    return nullptr;
}

class ArgSlotHeapTest : public testing::Test {
  protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override {
        FreeArgSlots();
        argSlotAllocate = savedAllocate;
        argSlotReallocate = savedReallocate;
    }

  private:
    void* (*savedAllocate)(std::size_t) = argSlotAllocate;
    void* (*savedReallocate)(void*, std::size_t) = argSlotReallocate;
};

TEST_F(ArgSlotHeapTest, AnyFailedSlotLeavesNoneAndNoToken) {
    argSlotAllocate = AllocateUntilExhausted;
    // With failAt 3, three blocks are handed out and the fourth request fails; all ten slots must
    // still end up null.
    for (int failAt = 0; failAt < kArgSlotCount; ++failAt) {
        SCOPED_TRACE("allocation " + std::to_string(failAt) + " fails");
        allocationsLeft = failAt;
        AllocArgSlots();
        for (char* slot : programState.argSlots) {
            EXPECT_EQ(slot, nullptr);
        }

        SplitCommandLine("a.txt b.txt");
        // Slot 0 is counted from the start, so 1 means that no token was stored.
        EXPECT_EQ(programState.argCount, 1);
        FreeArgSlots();
    }
}

TEST_F(ArgSlotHeapTest, SlotThatCannotGrowHoldsEmptyToken) {
    argSlotReallocate = NeverGrow;
    AllocArgSlots();
    const std::string longName(300, 'x');
    // Slots start at 256 bytes, so 300 and 302 characters need growth, while 255 and the
    // terminator just fit.
    const std::string text = "a " + longName + " \"" + longName + " q\" " + std::string(255, 'f');

    SplitCommandLine(text.c_str());

    ASSERT_EQ(programState.argCount, 5);
    EXPECT_STREQ(programState.argSlots[1], "a");
    EXPECT_STREQ(programState.argSlots[2], "");
    EXPECT_STREQ(programState.argSlots[3], "");
    EXPECT_EQ(std::string(programState.argSlots[4]), std::string(255, 'f'));
}

}  // namespace
