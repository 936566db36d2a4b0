#pragma once
// The task items of the "Задачи" menu: item name and the task it loads, in menu order.
// TForm1 declares one handler per row (name + "Click"), and the menu is built from the
// same rows, so the two can never drift apart.
#define ZOLT_MANUAL_TASK_ITEMS(X)                                                            \
  X(N17, 1) X(N18, 2) X(N31, 3) X(N110, 4) X(N111, 5) X(N61, 6) X(N71, 7) X(N81, 8)         \
  X(N91, 9) X(N101, 10) X(N113, 11) X(N121, 12) X(N131, 13) X(N141, 14) X(N151, 15)         \
  X(N161, 16) X(N171, 17) X(N181, 18) X(N191, 19)

#define ZOLT_PROGRAM_TASK_ITEMS(X)                                                           \
  X(N201, 20) X(N211, 21) X(N212, 22) X(N213, 23) X(N214, 24) X(N215, 25) X(N216, 26)       \
  X(N217, 27) X(N218, 28) X(N219, 29) X(N2110, 30) X(N2111, 31) X(N2112, 32) X(N331, 33)    \
  X(N332, 34) X(N333, 35) X(N334, 36) X(N335, 37) X(N336, 38) X(N337, 39) X(N338, 40)       \
  X(N339, 41)
