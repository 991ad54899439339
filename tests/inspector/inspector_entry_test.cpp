/*
 * Checks that an inspector entry is a plain, non-virtual record that stores its own copies of the
 * name, value and choice texts, and that it takes any kind number without checking it.
 */
#include "inspector/inspector_entry.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

static_assert(EK_CHOICE == 0 && EK_TEXT == 1 && EK_COLOR == 2 && EK_FONT == 3 && EK_FILE == 4);
static_assert(!std::is_polymorphic_v<CInspectorEntry>, "a plain record: no virtual operations");

TEST(InspectorEntry, KeepsItsOwnCopiesInOrder)
{
    CString name("Horiz. Align"), value("CENTER"), choices("CENTER|LEFT|RIGHT|");
    const auto entry = std::make_unique<CInspectorEntry>(name, value, EK_CHOICE, choices);
    // The sources change after construction, so an entry that merely referred to them would fail
    // the comparisons below.
    name = "changed";
    value.Empty();
    choices += "X|";
    EXPECT_EQ(entry->m_strName, "Horiz. Align");
    EXPECT_EQ(entry->m_strValue, "CENTER");
    EXPECT_EQ(entry->m_nKind, EK_CHOICE);
    EXPECT_EQ(entry->m_strChoices, "CENTER|LEFT|RIGHT|");
}

TEST(InspectorEntry, TakesAnyKindAndTextUnchecked)
{
    const CInspectorEntry odd("", "", 99, "not|for|text|");
    EXPECT_EQ(odd.m_nKind, 99);
    EXPECT_TRUE(odd.m_strName.IsEmpty());
    EXPECT_EQ(odd.m_strChoices, "not|for|text|");
}

}  // namespace
