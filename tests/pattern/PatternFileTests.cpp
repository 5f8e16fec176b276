#include "pattern/PatternFile.h"

#include "platform/Errors.h"
#include "platform/LittleEndian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

constexpr size_t RecordBytes = 600;

TPatternRun MakeRun(uint32_t cellNo, int32_t count, int32_t x, int32_t y) {
    TPatternRun rect;
    rect.CellNo = cellNo;
    rect.Count = count;
    rect.X = x;
    rect.Y = y;
    return rect;
}

TPatternFrame Frame(int32_t number, std::vector<TPatternRun> runs = {}) {
    TPatternFrame frame;
    frame.Number = number;
    for (const auto& run : runs)
        frame.Rects.Add(run);
    return frame;
}

uint16_t Word(const std::string& bytes, size_t record, int row, int word) {
    const size_t at = record * RecordBytes + static_cast<size_t>(row) * 40 + word * 2;
    return LittleEndian::Read16(bytes.data() + at);
}

uint32_t Dword(const std::string& bytes, size_t at) {
    return LittleEndian::Read32(bytes.data() + at);
}

std::string EmptyRecord() {
    std::string record;
    AppendPatRecord(record, nullptr);
    return record;
}

std::string RecordOf(const TPatternFrame& frame) {
    std::string record;
    AppendPatRecord(record, &frame);
    return record;
}

} // namespace

TEST(PatFile, EmptyRecordHasZeroEndsAndNoCells) {
    const std::string record = EmptyRecord();
    ASSERT_EQ(record.size(), RecordBytes);
    for (int row = 0; row < 15; ++row) {
        EXPECT_EQ(Word(record, 0, row, 0), 0);
        EXPECT_EQ(Word(record, 0, row, 1), 0);
        for (int c = 2; c < 20; ++c)
            EXPECT_EQ(Word(record, 0, row, c), 0xFFFF);
    }
}

TEST(PatFile, RecordsRunFromZeroToAtLeast255) {
    struct Case {
        std::vector<int32_t> numbers;
        size_t records;
    };
    for (const Case& test : {Case{{}, 256}, Case{{0, 2}, 256}, Case{{10}, 256}, Case{{255}, 256},
                             Case{{300}, 301}, Case{{3, 256}, 257}}) {
        TPatternSet pattern;
        for (int32_t number : test.numbers)
            pattern.AddFrame(Frame(number, {MakeRun(1, 1, 64, 224)}));
        const std::string bytes = pattern.PatBytes();
        ASSERT_EQ(bytes.size(), test.records * RecordBytes) << test.records;
        const std::string empty = EmptyRecord();
        for (size_t k = 0; k < test.records; ++k) {
            const bool held = std::count(test.numbers.begin(), test.numbers.end(), k) > 0;
            EXPECT_EQ(bytes.compare(k * RecordBytes, RecordBytes, empty) == 0, !held) << k;
            if (held) {
                EXPECT_EQ(Word(bytes, k, 14, 4), 1) << k;
            }
        }
    }
}

TEST(PatFile, RowZeroCarriesOffsetsWhereNoCellStands) {
    struct Case {
        std::vector<TPatternRun> runs;
        int32_t offsetX, offsetY;
        uint16_t first, last, word18, word19;
    };
    const Case cases[] = {
        {{}, 5, -3, 0, 0, 4, 0xFFFC},
        {{}, -32768, 32767, 0, 0, 0x7FFF, 0x7FFE},
        {{}, 0, -1, 0, 0, 0xFFFF, 0xFFFE},
        // a cell in column 19: OffsetY is not recorded, OffsetX is because word 0 is 19
        {{MakeRun(7, 1, 304, 0)}, 5, -3, 19, 19, 4, 7},
        // a cell in column 18: OffsetX is not recorded, OffsetY is
        {{MakeRun(7, 1, 288, 0)}, 5, -3, 18, 18, 7, 0xFFFC},
        // cells on both sides of column 18: neither offset fits
        {{MakeRun(7, 1, 272, 0), MakeRun(9, 1, 304, 0)}, 5, -3, 17, 19, 0xFFFF, 9},
        // a row 1 cell leaves row 0 as it is
        {{MakeRun(7, 1, 32, 16)}, 2, 3, 0, 0, 1, 2},
    };
    for (const Case& test : cases) {
        TPatternFrame frame = Frame(0, test.runs);
        frame.OffsetX = test.offsetX;
        frame.OffsetY = test.offsetY;
        const std::string record = RecordOf(frame);
        EXPECT_EQ(Word(record, 0, 0, 0), test.first);
        EXPECT_EQ(Word(record, 0, 0, 1), test.last);
        EXPECT_EQ(Word(record, 0, 0, 18), test.word18) << test.offsetX;
        EXPECT_EQ(Word(record, 0, 0, 19), test.word19) << test.offsetY;
        for (int c = 2; c < 17; ++c)
            EXPECT_EQ(Word(record, 0, 0, c), 0xFFFF);
    }
}

TEST(PatFile, RunsFillTheirColumns) {
    struct Case {
        TPatternRun run;
        int row;
        std::vector<std::pair<int, uint16_t>> cells; // column, number
        uint16_t first, last;
    };
    const Case cases[] = {
        {MakeRun(12, -3, 64, 224), 14, {{4, 12}, {5, 12}, {6, 12}}, 4, 6},
        {MakeRun(12, 3, 64, 32), 2, {{4, 12}, {5, 13}, {6, 14}}, 4, 6},
        // columns 0 and 1 hold the row ends, so cells there are dropped
        {MakeRun(40, 4, 0, 16), 1, {{2, 42}, {3, 43}}, 2, 3},
        {MakeRun(40, 4, 288, 16), 1, {{18, 40}, {19, 41}}, 18, 19},
        {MakeRun(0xFFFD, 3, 64, 16), 1, {{4, 0xFFFD}, {5, 0xFFFE}}, 4, 5},
        {MakeRun(5, 1, 64, -16), -1, {}, 0, 0},
        {MakeRun(5, 1, 64, 240), -1, {}, 0, 0},
    };
    for (const Case& test : cases) {
        const std::string record = RecordOf(Frame(0, {test.run}));
        const std::string empty = EmptyRecord();
        for (int row = 1; row < 15; ++row) {
            if (row == test.row) continue;
            EXPECT_EQ(record.compare(row * 40, 40, empty, row * 40, 40), 0) << row;
        }
        if (test.row < 0) continue;
        EXPECT_EQ(Word(record, 0, test.row, 0), test.first);
        EXPECT_EQ(Word(record, 0, test.row, 1), test.last);
        for (int c = 2; c < 20; ++c) {
            uint16_t expected = 0xFFFF;
            for (const auto& [column, number] : test.cells)
                if (column == c) expected = number;
            EXPECT_EQ(Word(record, 0, test.row, c), expected) << test.run.CellNo << " " << c;
        }
    }
}

TEST(PptFile, EmptySetIsSixteenBytes) {
    TPatternSet pattern;
    pattern.Resolution = 3;
    EXPECT_EQ(pattern.PptBytes(),
              std::string("PPAT\x00\x00\x01\x01\x03\x00\x00\x00\x00\x00\x00\x00", 16));
}

TEST(PptFile, FramesWithTheirRuns) {
    TPatternSet pattern;
    pattern.Resolution = 2;
    TPatternFrame frame =
        Frame(70000, {MakeRun(3, 2, -48, -64), MakeRun(0xFFFFFFFE, -5, 320, 224)});
    frame.Width = 400;
    frame.Height = 300;
    frame.OffsetX = -7;
    frame.OffsetY = 9;
    pattern.AddFrame(frame);
    pattern.AddFrame(Frame(5)); // no runs: neither counted nor written
    const std::string bytes = pattern.PptBytes();
    ASSERT_EQ(bytes.size(), 16u + 64u);
    const uint32_t expected[] = {0x54415050,
                                 0x01010000,
                                 2,
                                 1,
                                 70000,
                                 2,
                                 400,
                                 300,
                                 uint32_t(-7),
                                 9,
                                 0,
                                 2147483647,
                                 3,
                                 2,
                                 uint32_t(-48),
                                 uint32_t(-64),
                                 0xFFFFFFFE,
                                 uint32_t(-5),
                                 320,
                                 224};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(Dword(bytes, 4 * i), expected[i]) << i;
}

TEST(PatternSet, AddFrameKeepsNumbersAscendingAndRefusesDuplicates) {
    TPatternSet pattern;
    for (int32_t number : {5, 1, 3, 9, 0, 7})
        pattern.AddFrame(Frame(number));
    try {
        pattern.AddFrame(Frame(3));
        ADD_FAILURE() << "duplicate accepted";
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "パターンに重複データを追加しようとしました");
    }
    std::vector<int32_t> numbers;
    for (int i = 0; i < pattern.Count(); ++i)
        numbers.push_back(pattern.Frames(i).Number);
    EXPECT_EQ(numbers, (std::vector<int32_t>{0, 1, 3, 5, 7, 9}));
}

// Equal numbers come out in the order this quicksort leaves them, not in insertion order.
TEST(RunSort, EqualNumbersFollowTheQuicksort) {
    struct Case {
        std::vector<uint32_t> cellNos; // X = 16 * position before sorting tells the runs apart
        std::vector<int32_t> order;    // original positions after sorting
    };
    const Case cases[] = {
        {{}, {}},
        {{5, 5, 1}, {2, 1, 0}},
        {{2, 2, 2, 1}, {3, 2, 0, 1}},
        {{0xFFFFFFFE, 3, 0x80000000}, {1, 2, 0}},
    };
    for (const Case& test : cases) {
        TPatternRunList list;
        for (size_t i = 0; i < test.cellNos.size(); ++i)
            list.Add(MakeRun(test.cellNos[i], 1, static_cast<int32_t>(16 * i), 0));
        list.Sort();
        std::vector<int32_t> order;
        for (int i = 0; i < list.Count(); ++i)
            order.push_back(list.Runs()[i].X / 16);
        EXPECT_EQ(order, test.order);
    }
}

TEST(RunSort, RandomListsComeOutAscending) {
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        TPatternRunList list;
        std::vector<uint32_t> numbers;
        const int count = static_cast<int>(random() % 200);
        for (int i = 0; i < count; ++i) {
            numbers.push_back(random() % 20);
            list.Add(MakeRun(numbers.back(), 1, 0, 0));
        }
        list.Sort();
        std::sort(numbers.begin(), numbers.end());
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(list.Runs()[i].CellNo, numbers[i]);
    }
}
