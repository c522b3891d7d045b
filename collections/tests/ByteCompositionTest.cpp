/*
 * Tests Composition, which chains parts into one sequence read live on every traversal. It also
 * tests ByteComposition, which builds binary data by appending and prepending integers, text, hex,
 * Base64 and arrays as parts. Composition's removals act as filters over the parts present when
 * they are made. ByteComposition encodes each integer in the byte order current at its call and
 * takes blocks up to an expected amount through read_in. It hashes and compares like a ByteBuffer
 * with the same bytes.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"
#include "LogCapture.hpp"

#include <Quorvale/Quorvale.hpp>

using namespace Quorvale;
using Bytes = std::vector<uint8_t>;

namespace {

// Builds a Vector part whose length is known, unlike a counting source.
std::shared_ptr<Enumerable<int>> vector_of(std::vector<int> items)
{
    auto vector = std::make_shared<DataStructures::Vector<int>>();
    for (int item : items)
        vector->add(item);
    return vector;
}

} // namespace

TEST(Composition, ReadsItsPartsInOrderAsTheyAreNow)
{
    auto composition = std::make_shared<Composition<int>>();
    // An empty composition yields nothing and knows its count is 0.
    EXPECT_EQ(composition->to_array(), std::vector<int>{});
    EXPECT_EQ(composition->peek_count(), 0u);

    auto first = std::make_shared<DataStructures::Vector<int>>();
    first->add(1);
    first->add(2);
    composition->append(first);
    composition->append(vector_of({3, 4, 5}));
    EXPECT_EQ(composition->to_array(), (std::vector<int>{1, 2, 3, 4, 5}));
    // Both parts know their lengths, so the total is known without reading.
    EXPECT_EQ(composition->peek_count(), 5u);

    first->add(9);
    // The part is held, not copied: an item added to first shows on the next traversal in its
    // place.
    EXPECT_EQ(composition->to_array(), (std::vector<int>{1, 2, 9, 3, 4, 5}));

    composition->append(QuorvaleTests::counting<int>({6}));
    // The counting source has no count ahead, so the composition's count becomes unknown.
    EXPECT_EQ(composition->peek_count(), std::nullopt);
    composition->prepend_item(0);
    composition->append_item(7);
    EXPECT_EQ(composition->to_array(), (std::vector<int>{0, 1, 2, 9, 3, 4, 5, 6, 7}));
    EXPECT_EQ(composition->get_info()->get_category(), EnumerableCategory::COMPUTED);
    // Five parts: the two vectors, the counting source and the two single items.
    EXPECT_EQ(composition->get_info()->get_sources()->count(), 5u);

    composition->clear();
    EXPECT_EQ(composition->count(), 0u);

    QuorvaleTests::LogCapture log;
    // Null parts are refused with a logged assertion and add nothing.
    composition->append(nullptr);
    composition->prepend_all(nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Quorvale::Composition::append: assertion 'items != NULL' failed",
                                                   "Quorvale::Composition::prepend_all: assertion 'items != NULL' failed"}));
}

TEST(Composition, AppendsAndPrependsSeveralPartsInTheirOrder)
{
    using Part = std::shared_ptr<Enumerable<int>>;
    auto composition = std::make_shared<Composition<int>>();
    composition->append(vector_of({3}));
    // prepend_all puts the given parts ahead of the existing ones in their own order, so 1 comes
    // before 2.
    composition->prepend_all(wrap_va_list<Part>(vector_of({1}), vector_of({2})));
    composition->append_all(wrap_va_list<Part>(vector_of({4}), vector_of({5})));
    // Empty sequences of parts add none, so five parts remain.
    composition->prepend_all(iterate_nothing<Part>());
    composition->append_all(iterate_nothing<Part>());
    EXPECT_EQ(composition->to_array(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(composition->enumerables()->count(), 5u);
}

TEST(Composition, RemovesLazilyFromTheOldParts)
{
    auto is_two = [](const int& item) { return item == 2; };
    auto first = std::make_shared<DataStructures::Vector<int>>();
    for (int item : {1, 2, 3})
        first->add(item);

    auto all = std::make_shared<Composition<int>>();
    all->append(first);
    all->append(vector_of({2, 4}));
    // The removal applies to the two parts present now; the part appended after it keeps its 2.
    all->remove_where(is_two);
    all->append(vector_of({2}));
    EXPECT_EQ(all->to_array(), (std::vector<int>{1, 3, 4, 2}));

    auto once = std::make_shared<Composition<int>>();
    once->append(first);
    once->append(vector_of({2, 4}));
    // Only the first match across the old parts is removed, here the 2 in first; the 2 in the
    // second part stays.
    once->remove_first_where(is_two);
    once->append(vector_of({2}));
    EXPECT_EQ(once->to_array(), (std::vector<int>{1, 3, 2, 4, 2}));

    // Every traversal reads the old parts again.
    first->add(2);
    // The filters run again over first, now 1, 2, 3, 2: remove_where drops both 2s, while
    // remove_first_where still drops only the first, so the new trailing 2 survives.
    EXPECT_EQ(all->to_array(), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(once->to_array(), (std::vector<int>{1, 3, 2, 2, 4, 2}));

    auto none = std::make_shared<Composition<int>>();
    none->append(vector_of({1, 3}));
    // No item matches, so nothing is removed.
    none->remove_first_where(is_two);
    EXPECT_EQ(none->to_array(), (std::vector<int>{1, 3}));
}

TEST(ByteComposition, AppendsIntegersInTheByteOrderOfTheCall)
{
    auto composition = std::make_shared<ByteComposition>();
    // A new ByteComposition uses native order.
    EXPECT_EQ(composition->get_endianness(), Endianness::Native);
    int notified = 0;
    auto connection = composition->notify_endianness.connect([&] { ++notified; });
    // The notification fires only when the order changes: the second identical set does not
    // signal.
    composition->set_endianness(Endianness::BigEndian);
    composition->set_endianness(Endianness::BigEndian);
    EXPECT_EQ(notified, 1);

    composition->append_uint32(0x01020304);
    composition->append_int16(-2);
    // Changing the order does not re-encode bytes already appended: they stay big-endian.
    composition->set_endianness(Endianness::LittleEndian);
    EXPECT_EQ(composition->to_hex(), "01020304fffe");
    composition->append_uint32(0x01020304);
    composition->set_endianness(Endianness::Native);
    // Native order on this little-endian host stores 0x0102 as 02 01.
    composition->append_uint16(0x0102);
    EXPECT_EQ(composition->to_hex(), "01020304fffe040302010201");

    auto bytes = std::make_shared<ByteComposition>();
    bytes->append_int64(-1);
    bytes->append_uint64(2);
    bytes->append_int32(-1);
    bytes->append_int8(-1);
    bytes->append_uint8(5);
    // Every prepend goes to the front, so the last prepend ends up first: 7 then 8 lead. The first
    // prepend, 0xAABB in native order, sits just before the appended bytes.
    bytes->prepend_uint16(0xAABB);
    bytes->prepend_int16(1);
    bytes->prepend_uint32(3);
    bytes->prepend_int32(4);
    bytes->prepend_uint64(6);
    bytes->prepend_int64(7);
    bytes->prepend_int8(8);
    bytes->prepend_uint8(7);
    EXPECT_EQ(bytes->to_hex(), "0708"
                               "0700000000000000"
                               "0600000000000000"
                               "04000000"
                               "03000000"
                               "0100"
                               "bbaa"
                               "ffffffffffffffff"
                               "0200000000000000"
                               "ffffffff"
                               "ff"
                               "05");
}

TEST(ByteComposition, AppendsTextBase64HexAndArrays)
{
    // The array becomes the first part, and prepend_uint8 puts 7 ahead of it.
    auto composition = ByteComposition::new_from_byte_array(Bytes{1, 2});
    composition->prepend_uint8(7);
    EXPECT_EQ(composition->to_array(), (Bytes{7, 1, 2}));

    auto text = std::make_shared<ByteComposition>();
    text->append_string("abc");
    // An empty string still adds a part, as the part count of two shows, but no bytes.
    text->append_string("");
    EXPECT_EQ(text->to_array(), (Bytes{0x61, 0x62, 0x63}));
    EXPECT_EQ(text->peek_count(), 3u);
    EXPECT_EQ(text->enumerables()->count(), 2u);
    text->append_hex("61:62");
    text->prepend_base64("aGk=");
    text->prepend_hex("00");
    text->append_base64("");
    text->prepend_string("x");
    text->prepend_byte_array(Bytes{});
    text->append_byte_array(Bytes{0x21});
    // Front to back: "x", the zero byte from hex "00", "hi" from Base64, "abc", "ab" from hex
    // "61:62", then "!"; empty Base64 and the empty array add no bytes.
    EXPECT_EQ(text->to_raw_string(false), std::string("x\0hiabcab!", 10));

    EXPECT_EQ(ByteComposition::new_from_hex("dead")->to_hex(), "dead");
    EXPECT_EQ(ByteComposition::new_from_base64("aGk=")->to_raw_string(false), "hi");

    auto vector = std::make_shared<DataStructures::Vector<uint8_t>>();
    vector->add(1);
    // The sequence is held, not copied, so a byte added afterwards is read.
    auto live = ByteComposition::new_from_enumerable(vector);
    vector->add(2);
    EXPECT_EQ(live->to_array(), (Bytes{1, 2}));

    QuorvaleTests::LogCapture log;
    EXPECT_EQ(ByteComposition::new_from_enumerable(nullptr), nullptr);
    // Null arguments log failed assertions and give null.
    EXPECT_EQ(live->adhere(nullptr), nullptr);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Quorvale::ByteComposition::new_from_enumerable: assertion 'data != NULL' failed",
                                        "Quorvale::ByteComposition::adhere: assertion 'enumerable != NULL' failed"}));
}

TEST(ByteComposition, ReadsInBlocksUntilTheExpectedAmount)
{
    const Bytes three{1, 2, 3}, two{4, 5}, empty{};
    auto composition = std::make_shared<ByteComposition>();
    uint64_t amount = 5;
    // amount holds the bytes still expected and is reduced by each block taken: 5 minus 3 leaves
    // 2, and true means more is wanted.
    EXPECT_TRUE(composition->read_in(three, amount));
    EXPECT_EQ(amount, 2u);
    // A missing block takes nothing and keeps waiting.
    EXPECT_TRUE(composition->read_in(std::nullopt, amount));
    EXPECT_EQ(amount, 2u);

    using QuorvaleTests::expect_error;
    using Code = ByteCompositionReadError::Code;
    // A block longer than what is still expected throws and is not appended, so amount stays 2.
    expect_error<ByteCompositionReadError>([&] { composition->read_in(three, amount); }, Code::BUFFER_OVERFLOW,
                                           "Encountered more data than requested");
    // An empty block is an error while bytes are still expected.
    expect_error<ByteCompositionReadError>([&] { composition->read_in(empty, amount); }, Code::EMPTY_READ,
                                           "Encounterd zero-length data object");
    EXPECT_EQ(amount, 2u);
    EXPECT_EQ(composition->to_array(), (Bytes{1, 2, 3}));

    // Two bytes meet the remaining 2 exactly, so amount reaches 0 and false signals that the read
    // is done.
    EXPECT_FALSE(composition->read_in(two, amount));
    EXPECT_EQ(amount, 0u);
    // Nothing more is expected: the block is not looked at.
    EXPECT_FALSE(composition->read_in(empty, amount));
    EXPECT_FALSE(composition->read_in(three, amount));
    EXPECT_EQ(composition->to_array(), (Bytes{1, 2, 3, 4, 5}));
}

TEST(ByteComposition, EqualsAndHashesAsAByteBufferWithItsBytes)
{
    auto composition = std::make_shared<ByteComposition>();
    composition->append_byte_array(Bytes{0x61});
    composition->append_byte_array(Bytes{0x62, 0x63});
    auto buffer = DataStructures::ByteBuffer::new_from_byte_array(Bytes{0x61, 0x62, 0x63});
    // "abc" spread over two parts hashes like one buffer, to the djb2 value 193485963.
    EXPECT_EQ(composition->hash_code(), 193485963u);
    EXPECT_EQ(buffer->hash_code(), composition->hash_code());
    EXPECT_TRUE(composition->equals(buffer));
    // Equality holds both ways between a composition and a ByteBuffer.
    EXPECT_TRUE(buffer->equals(composition));
    EXPECT_EQ(std::make_shared<ByteComposition>()->hash_code(), 5381u);

    // skip gives a BinaryData view that reads the composition from its second byte.
    std::shared_ptr<BinaryData> tail = composition->skip(1);
    EXPECT_EQ(tail->to_raw_string(false), "bc");
    // A ByteComposition already is BinaryData, so promotion returns itself.
    EXPECT_EQ(composition->promote_to<BinaryData>(), std::static_pointer_cast<BinaryData>(composition));
}
