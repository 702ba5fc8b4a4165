/*
 * Hands the arguments to trimwell_main, which never returns.
 */
#include "client/trimwell.h"

int main(int argc, char **argv) { trimwell_main(argc, argv); }
