// Morrowquill's entry point: the command line is answered first, before any
// display opens; otherwise the framework's start-up runs the dialog.
#include <cstdio>

#include "app/command_line.h"
#include "platform/afx/startup.h"

int main(int argc, char** argv)
{
    if (const auto answer = AnswerCommandLine(argc, argv)) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        return answer->status;
    }
    return AfxWinMain(argc, argv);
}
