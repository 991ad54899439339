/*
 * Scans left to right, copying out the text before each bar.
 */
#include "inspector/choice_list.h"

std::vector<CString> SplitChoiceList(const CString& strChoices)
{
    std::vector<CString> pieces;
    int start = 0;
    for (int bar = strChoices.Find('|', 0); bar != -1; bar = strChoices.Find('|', start)) {
        pieces.push_back(strChoices.Mid(start, bar - start));
        // Resume past the bar: "a||b|" searches from 2, then 3, then 5.
        start = bar + 1;
    }
    return pieces;
}
