/*
 * Passes the fuzz bytes, read as UTF-8 text, to the nested-join parenthesiser.
 */
#include "FuzzInput.h"
#include "dataset/NestedJoinRewriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)torvel::NestedJoinRewriter::parenthesise(torvel::fuzz::text(data, size));
    return 0;
}
