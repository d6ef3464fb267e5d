// A search allocates nothing: every global operator new is counted while a
// search runs.

#include "engine/ChessEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

using namespace skaki;

namespace {
// Global operator new is replaced by one that counts while a flag is set, and the flag is set just
// around the code under test. Creating the engine and loading the position stay outside the count.
std::atomic<bool> Counting{false};
std::atomic<long> Allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (Counting.load()) Allocations.fetch_add(1);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Kept out of line: inlined into gtest's code, GCC pairs these free() calls
// with its own idea of operator new and warns of a mismatch.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(NoAllocation, SearchAllocatesNothing) {
    for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                            "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"}) {
        std::atomic<bool> stop{false};
        auto engine = std::make_unique<ChessEngine>(&stop);
        ASSERT_TRUE(engine->SetFen(fen));
        std::atomic<int> depth{4};
        Allocations = 0;
        Counting = true;
        engine->Search(depth);
        const std::uint64_t perft = engine->Perft(3);
        Counting = false;
        // Checked with counting off, since a failure message may itself allocate.
        EXPECT_EQ(Allocations.load(), 0) << fen;
        EXPECT_GT(engine->Nodes(), 0u);
        EXPECT_GT(perft, 0u);
    }
}

// Proves that the counter works; otherwise a zero above would mean nothing.
TEST(NoAllocation, TheCounterSeesAllocations) {
    Allocations = 0;
    Counting = true;
    auto p = std::make_unique<int>(1);
    Counting = false;
    EXPECT_EQ(Allocations.load(), 1);
}

} // namespace
