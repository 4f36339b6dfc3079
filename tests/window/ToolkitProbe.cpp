// Compiled with the window's own usage requirements, this must fail: the window sees no toolkit header.
#include <QWidget>
