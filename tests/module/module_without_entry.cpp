// A shared object that loads but keeps no entry point of the convention.
extern "C" __attribute__((visibility("default"))) int MorrowquillSomethingElse() { return 1; }
