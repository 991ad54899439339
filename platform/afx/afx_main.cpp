// The program's entry point: the framework's start-up does the rest.
#include "platform/afx/startup.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
