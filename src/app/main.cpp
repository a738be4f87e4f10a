/*
 * Hands the command line to Main and returns its exit code.
 */
#include "app/VUZIrudiv.h"

int main(int argc, char** argv) { return vv::app::Main(argc, argv); }
