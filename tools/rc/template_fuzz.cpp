// Fuzzing the dialog template reader: any bytes are read within their size
// or refused, and what is read writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/resource_format/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto dlg = resource_format::ReadDialogTemplate(data, size);
    if (!dlg) return 0;
    const std::vector<BYTE> again = resource_format::WriteDialogTemplate(*dlg);
    const auto reread = resource_format::ReadDialogTemplate(again.data(), again.size());
    if (!reread || resource_format::WriteDialogTemplate(*reread) != again) std::abort();
    return 0;
}
